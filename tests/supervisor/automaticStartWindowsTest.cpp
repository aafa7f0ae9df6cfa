// The automatic-start value, in a Run key below a scratch key.

#include "supervisor/autostart/automaticStart.h"
#include "supervisor/runtime/Registry.h"
#include "tests/support/productConstants.h"
#include "tests/supervisor/scratchRegistryKey.h"

#include <gtest/gtest.h>

namespace {

using testsupport::regSzBytes;

// The expected key path and value name; runPath is taken below the scratch key.
const std::wstring runPath = product::runKeyPath;
const std::wstring valueName = product::runValueName;
const std::u16string helper = product::u16(product::helperImage);

// Each test gets a fresh ScratchRegistryKey, and runKey points at runPath below it, so the tests
// act only below the scratch key.
class AutomaticStart : public testing::Test {
protected:
    // The value as stored under the Run path, or empty when the key or the value is missing.
    std::optional<testsupport::RegistryValue> stored() const { return scratch.value(runPath, valueName); }

    ScratchRegistryKey scratch;
    // Declared after scratch, so scratch is already built when scratch.get() is called here.
    const RunKey runKey{scratch.get(), std::u16string(runPath.begin(), runPath.end())};
};

TEST_F(AutomaticStart, AMissingRunKeyReadsAsManualAndDeletingCreatesNothing)
{
    EXPECT_FALSE(automaticStartupEnabled(runKey));
    deleteAutomaticStartup(runKey);
    // runPath begins with Software, so a missing Software key shows that deleting created no part
    // of the path.
    EXPECT_FALSE(scratch.keyExists(L"Software"));
}

TEST_F(AutomaticStart, WritingCreatesTheKeyAndStoresTheCommandAsRegSz)
{
    writeAutomaticStartup(u"C:\\Tools\\Pellorin\\", runKey);
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->type, DWORD{REG_SZ});
    EXPECT_EQ(stored()->data, regSzBytes(u"C:\\Tools\\Pellorin\\" + helper));
    EXPECT_TRUE(automaticStartupEnabled(runKey));
}

TEST_F(AutomaticStart, AFolderWithABlankIsWrittenBetweenDoubleQuotes)
{
    writeAutomaticStartup(u"C:\\Program Files\\Pellorin\\", runKey);
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->data, regSzBytes(u"\"C:\\Program Files\\Pellorin\\" + helper + u"\""));
}

TEST_F(AutomaticStart, WritingReplacesAnotherProgramsValueOfThatName)
{
    // A REG_EXPAND_SZ value of another program under the same name is replaced by a REG_SZ value.
    scratch.setValue(runPath, valueName, REG_EXPAND_SZ, regSzBytes(u"%TEMP%\\other.exe"));
    writeAutomaticStartup(u"C:\\Tools\\", runKey);
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->type, DWORD{REG_SZ});
    EXPECT_EQ(stored()->data, regSzBytes(u"C:\\Tools\\" + helper));
}

TEST_F(AutomaticStart, AValueOfThatNameReadsAsAutomaticWhateverItHolds)
{
    // Presence alone decides: any type and any data, even none, under the value name reads as
    // automatic start.
    struct {
        const char* why;
        DWORD type;
        std::vector<BYTE> data;
    } const cases[] = {
        {"another program's path", REG_SZ, regSzBytes(u"C:\\Elsewhere\\other.exe")},
        {"an empty text", REG_SZ, regSzBytes(u"")},
        {"a number", REG_DWORD, {1, 0, 0, 0}},
        {"no data at all", REG_BINARY, {}},
    };
    for (const auto& c : cases) {
        scratch.setValue(runPath, valueName, c.type, c.data);
        EXPECT_TRUE(automaticStartupEnabled(runKey)) << c.why;
    }
}

TEST_F(AutomaticStart, DeletingRemovesOnlyOurValue)
{
    // A neighbouring value in the same Run key must survive the delete.
    scratch.setValue(runPath, L"Another Program", REG_SZ, regSzBytes(u"other.exe"));
    writeAutomaticStartup(u"C:\\Tools\\", runKey);
    deleteAutomaticStartup(runKey);
    EXPECT_FALSE(stored());
    EXPECT_FALSE(automaticStartupEnabled(runKey));
    EXPECT_TRUE(scratch.value(runPath, L"Another Program"));
    // A second delete, of a value already gone, must neither fail nor change anything.
    deleteAutomaticStartup(runKey);
    EXPECT_FALSE(stored()) << "deleting a missing value changes nothing";
}

TEST_F(AutomaticStart, ARunKeyThatCannotBeCreatedRaisesTheWriteFailure)
{
    // Below a volatile key only volatile keys can be made; the Run key is a
    // lasting one, so it cannot be created there.
    const testsupport::OwnedRegistryKey volatileRoot = scratch.createVolatileKey(L"volatile");
    // The same relative path, but below the volatile key.
    const RunKey unwritable{volatileRoot.get(), runKey.path};
    try {
        writeAutomaticStartup(u"C:\\Tools\\", unwritable);
        ADD_FAILURE() << "the write was not refused";
    } catch (const ERegistryException& e) {
        // The refusal arrives as ERegistryException with the message naming the value.
        EXPECT_EQ(e.Message(), u"Failed to set data for '" + product::u16(valueName) + u"'");
    }
    // A failed write leaves no part of the Run path behind.
    EXPECT_FALSE(scratch.keyExists(L"volatile\\Software"));
}

} // namespace
