/*
 * Converts between a stored instruction word and a list line in both directions, with one ListMap
 * rule per case, and checks every line against the list's count.
 */
#include "gui/events/listmapping.h"

namespace {

int inRange(int line, int count)
{
    return line >= 0 && line < count ? line : -1;
}

}  // namespace

int lineForWord(ListMap map, int word, int count)
{
    switch (map) {
    case ListMap::Index: return inRange(word, count);
    case ListMap::Clamped: return inRange(word < 0 ? 0 : word, count);
    case ListMap::MinusTwo: return inRange(word < 0 ? 0 : word + 1, count);
    case ListMap::PlusTwo: return inRange(word + 2, count);
    // For Sex, words 0 to 2 show their own line and any other word shows the last line.
    case ListMap::Sex: return word >= 0 && word <= 2 ? inRange(word, count) : count - 1;
    case ListMap::NonzeroFirst: return inRange(word != 0 ? 0 : 1, count);
    }
    return -1;
}

std::optional<int> wordForLine(ListMap map, int line, int count)
{
    // For Sex, choosing the last line, or no line at all, stores 256 instead of leaving the word
    // unchanged.
    if (map == ListMap::Sex)
        return line < 0 || line >= count - 1 ? 256 : line;
    if (line < 0)
        return std::nullopt;
    switch (map) {
    case ListMap::Index:
    case ListMap::Clamped: return line;
    case ListMap::MinusTwo: return line == 0 ? -2 : line - 1;
    case ListMap::PlusTwo: return line - 2;
    case ListMap::NonzeroFirst: return line == 0 ? 1 : 0;
    case ListMap::Sex: break;
    }
    return line;
}
