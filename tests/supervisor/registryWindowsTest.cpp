// The registry key helper against a scratch key.

#include "supervisor/runtime/Registry.h"
#include "tests/support/productConstants.h"
#include "tests/supervisor/scratchRegistryKey.h"

#include <gtest/gtest.h>

namespace {

using testsupport::regSzBytes;

// Passes only when WriteString throws ERegistryException with a message naming the value; a write
// that returns normally is a failure.
void expectWriteRefused(TRegistry& registry, const std::u16string& name)
{
    try {
        registry.WriteString(name, u"data");
        ADD_FAILURE() << "the write was not refused";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.ClassName(), u"ERegistryException");
        EXPECT_EQ(e.Message(), u"Failed to set data for '" + name + u"'");
    }
}

// Each test gets a fresh scratch key. `registry` is built from the scratch key's handle and is
// declared after it, so the key already exists when the registry is built.
class RegistryTest : public testing::Test {
protected:
    ScratchRegistryKey scratch;
    TRegistry registry{scratch.get()};
};

TEST_F(RegistryTest, OpensAnExistingKeyAndCreatesOneOnlyWhenAsked)
{
    // For a missing key, both the read-only open and the open without create fail and leave the
    // key absent; only OpenKey with true creates it, and then both opens succeed.
    EXPECT_FALSE(registry.OpenKeyReadOnly(u"a\\b"));
    EXPECT_FALSE(registry.OpenKey(u"a\\b", false));
    EXPECT_FALSE(scratch.keyExists(L"a\\b"));

    EXPECT_TRUE(registry.OpenKey(u"a\\b", true));
    EXPECT_TRUE(scratch.keyExists(L"a\\b"));
    EXPECT_TRUE(registry.OpenKeyReadOnly(u"a\\b"));
    EXPECT_TRUE(registry.OpenKey(u"a\\b", false));
}

TEST_F(RegistryTest, WritesRegSzWithItsTerminatingNulAndReplacesAnyValueOfThatName)
{
    // The value starts as REG_DWORD, so the test shows that WriteString replaces the type as well
    // as the data.
    scratch.setValue(L"k", L"v", REG_DWORD, {1, 0, 0, 0});
    ASSERT_TRUE(registry.OpenKey(u"k", false));
    registry.WriteString(u"v", u"C:\\a b\\\u00E9.exe");
    auto stored = scratch.value(L"k", L"v");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, DWORD{REG_SZ});
    EXPECT_EQ(stored->data, regSzBytes(u"C:\\a b\\\u00E9.exe"));

    registry.WriteString(u"v", u"");
    stored = scratch.value(L"k", L"v");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data, regSzBytes(u"")) << "an empty text is its NUL alone";
}

TEST_F(RegistryTest, FindsAValueOfAnyType)
{
    scratch.setValue(L"k", L"text", REG_SZ, regSzBytes(u"x"));
    scratch.setValue(L"k", L"number", REG_DWORD, {7, 0, 0, 0});
    scratch.setValue(L"k", L"nothing", REG_BINARY, {});
    scratch.setValue(L"k", L"untyped", REG_NONE, {1});
    // ValueExists is false while no key is open, then true for every type, even an empty
    // REG_BINARY and a REG_NONE.
    EXPECT_FALSE(registry.ValueExists(u"text")) << "no key is open yet";
    ASSERT_TRUE(registry.OpenKeyReadOnly(u"k"));
    for (const char16_t* name : {u"text", u"number", u"nothing", u"untyped"})
        EXPECT_TRUE(registry.ValueExists(name));
    EXPECT_FALSE(registry.ValueExists(u"missing"));
}

TEST_F(RegistryTest, DeleteValueSaysWhetherItDeletedAndNeverRaises)
{
    // DeleteValue returns false rather than throwing, both with no key open and for a value
    // already deleted.
    EXPECT_FALSE(registry.DeleteValue(u"v")) << "no key is open";
    scratch.setValue(L"k", L"v", REG_SZ, regSzBytes(u"x"));
    ASSERT_TRUE(registry.OpenKey(u"k", false));
    EXPECT_TRUE(registry.DeleteValue(u"v"));
    EXPECT_FALSE(scratch.value(L"k", L"v"));
    EXPECT_FALSE(registry.DeleteValue(u"v")) << "already gone";
}

TEST_F(RegistryTest, AWriteThatCannotBeStoredRaisesWithTheValuesName)
{
    // A write is refused with no key open, after a failed OpenKey, on a key opened read-only (the
    // value then stays absent), and after CloseKey.
    expectWriteRefused(registry, product::u16(product::runValueName));
    EXPECT_FALSE(registry.OpenKey(u"missing", false));
    expectWriteRefused(registry, product::u16(product::runValueName));

    scratch.setValue(L"k", L"other", REG_SZ, regSzBytes(u"x"));
    ASSERT_TRUE(registry.OpenKeyReadOnly(u"k"));
    expectWriteRefused(registry, u"v");
    EXPECT_FALSE(scratch.value(L"k", L"v"));

    registry.CloseKey();
    expectWriteRefused(registry, u"v");
}

} // namespace
