// A reader run in a child process: its answer comes back whole, and its
// crashes, aborts and failures come back as reasons.
#include "core/sheets/forkedreader.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

TEST(ForkedReader, resultAndFailureComeBack)
{
    QByteArray result;
    QString error;
    const QByteArray big(3 << 20, 'x');  // more than a pipe holds at once
    ASSERT_TRUE(runForked([&](QByteArray& out, QString&) { out = big; return true; }, result, &error)) << error.toStdString();
    EXPECT_EQ(result, big);

    result = "untouched";
    EXPECT_FALSE(runForked([](QByteArray&, QString& reason) { reason = QStringLiteral("表格损坏"); return false; }, result, &error));
    EXPECT_EQ(error, QStringLiteral("表格损坏"));
    EXPECT_EQ(result, "untouched");
}

TEST(ForkedReader, aCrashingReaderCostsOnlyTheChild)
{
    const struct {
        const char* name;
        void (*die)();
    } deaths[] = {
        {"segfault", [] { std::raise(SIGSEGV); }},
        {"abort", [] { std::abort(); }},
        {"exit", [] { std::_Exit(3); }},
    };
    for (const auto& death : deaths) {
        QByteArray result = "untouched";
        QString error;
        EXPECT_FALSE(runForked([&](QByteArray&, QString&) { death.die(); return true; }, result, &error)) << death.name;
        EXPECT_TRUE(error.contains(QStringLiteral("damaged"))) << death.name << " " << error.toStdString();
        EXPECT_EQ(result, "untouched") << death.name;
    }
}
