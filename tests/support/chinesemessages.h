#pragma once
// The system's messages in Chinese for as long as it lives, as on a Chinese
// desktop (LANGUAGE, LC_ALL and the C library's locale), so that a test can
// show that a reason does not take on the system's translated texts.

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

class ChineseMessages {
public:
    ChineseMessages()
    {
        for (const char* name : {"LANGUAGE", "LC_ALL"}) {
            const char* old = std::getenv(name);
            m_env.push_back({name, old != nullptr, old ? old : ""});
        }
        m_locale = std::setlocale(LC_ALL, nullptr);
        ::setenv("LANGUAGE", "zh_CN:zh", 1);
        ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
        m_active = std::setlocale(LC_ALL, "zh_CN.UTF-8") != nullptr;
    }
    ~ChineseMessages()
    {
        for (const Saved& e : m_env)
            e.set ? ::setenv(e.name, e.value.c_str(), 1) : ::unsetenv(e.name);
        std::setlocale(LC_ALL, m_locale.c_str());
    }
    ChineseMessages(const ChineseMessages&) = delete;
    ChineseMessages& operator=(const ChineseMessages&) = delete;

    /// False when the machine has no zh_CN.UTF-8 locale (scripts/setup.sh makes it).
    bool active() const { return m_active; }

private:
    struct Saved {
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<Saved> m_env;
    std::string m_locale;
    bool m_active = false;
};
