// Cutting text to a byte budget of the system code page: whole characters only, CJK counting two.
#include "AnsiCodePage.h"

#include <gtest/gtest.h>

namespace {

// Each case holds input text, a byte budget, and the text expected after the cut.
struct CutCase {
    const char* name;
    QString text;
    int maxBytes;
    QString expected;
};

QString Repeat(const QString& s, int n)
{
    return s.repeated(n);
}

} // namespace

TEST(AnsiCodePage, CutsAtWholeCharactersWithinTheByteBudget)
{
    const QString cjk = QStringLiteral("部");
    // Each CJK character counts two bytes. Sixty of them make 120 bytes, so a budget of 50 keeps
    // 25. 49 ASCII letters plus one CJK character would need 51, so the CJK character goes. 48
    // letters plus one CJK character fill exactly 50, so only the trailing b goes.
    const std::vector<CutCase> cases = {
        {"short ASCII stays", QStringLiteral("Sales"), 50, QStringLiteral("Sales")},
        {"long ASCII cut to 50", Repeat(QStringLiteral("x"), 60), 50, Repeat(QStringLiteral("x"), 50)},
        {"60 CJK become 25", Repeat(cjk, 60), 50, Repeat(cjk, 25)},
        {"CJK that would straddle the limit is dropped", Repeat(QStringLiteral("a"), 49) + cjk, 50,
         Repeat(QStringLiteral("a"), 49)},
        {"CJK that ends exactly at the limit stays",
         Repeat(QStringLiteral("a"), 48) + cjk + QStringLiteral("b"), 50,
         Repeat(QStringLiteral("a"), 48) + cjk},
        {"apostrophe is an ordinary character", QStringLiteral("O'Brien's 部"), 50,
         QStringLiteral("O'Brien's 部")},
        {"a character outside the code page comes back as ?", QStringLiteral("研发\U0001F600部"), 50,
         QStringLiteral("研发?部")},
        {"empty", QString(), 50, QString()},
        {"no budget", QStringLiteral("abc"), 0, QString()},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cut = AnsiLeft(c.text, c.maxBytes);
        EXPECT_EQ(cut, c.expected);
        // Whatever the input, the cut text never counts more bytes than the budget allows.
        EXPECT_LE(AnsiByteCount(cut), c.maxBytes);
    }
}

TEST(AnsiCodePage, CountsTwoBytesForCjkAndOneForAscii)
{
    EXPECT_EQ(AnsiByteCount(QStringLiteral("abc")), 3);
    EXPECT_EQ(AnsiByteCount(QStringLiteral("人事部")), 6);
    // One ASCII letter and one CJK character count 1 + 2 = 3 bytes.
    EXPECT_EQ(AnsiByteCount(QStringLiteral("A部")), 3);
}
