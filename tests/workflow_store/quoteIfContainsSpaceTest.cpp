/*
 * Checks quoteIfContainsSpace against a table of cases. A text is wrapped in double quotes exactly
 * when it holds a plain blank, and nothing inside is escaped, so tabs, other spaces, quotes and
 * trailing backslashes stay as they are.
 */
#include "workflow_store/appFolders.h"

#include "tests/support/productConstants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct QuoteCase {
    const char* why;
    std::u16string text;
    std::u16string expected;
};

// A path without blanks, which must come back unchanged.
const std::u16string processingProgram = u"C:\\Programs\\Pellorin\\" + product::u16(product::processingImage);

const QuoteCase quoteCases[] = {
    {"empty text stays empty", u"", u""},
    {"no blank", processingProgram, processingProgram},
    {"other white space does not count", u"a\tb\nc\u00A0d\u3000e", u"a\tb\nc\u00A0d\u3000e"},
    {"double quotes without a blank are left alone", u"say\"what\"", u"say\"what\""},
    {"blank inside", u"C:\\Program Files\\Pellorin\\p.exe", u"\"C:\\Program Files\\Pellorin\\p.exe\""},
    {"blank first", u" lead", u"\" lead\""},
    {"blank last", u"trail ", u"\"trail \""},
    {"a single blank", u" ", u"\" \""},
    {"already quoted is quoted again", u"\"my flow\"", u"\"\"my flow\"\""},
    {"trailing backslash is not escaped", u"C:\\My Folder\\", u"\"C:\\My Folder\\\""},
    {"inner quote is not escaped", u"a \"b\" c", u"\"a \"b\" c\""},
};

TEST(QuoteIfContainsSpace, QuotesExactlyTheTextsWithABlank)
{
    // Each case's reason is printed with its failure.
    for (const QuoteCase& c : quoteCases)
        EXPECT_EQ(quoteIfContainsSpace(c.text), c.expected) << c.why;
}

} // namespace
