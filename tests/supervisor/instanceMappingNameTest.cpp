/*
 * Checks the naming rules for a program's shared instance block and its lock, and the byte layout
 * of the record kept in that block. The block name is the program path with every backslash and
 * every U+0020 blank removed and nothing else changed. The lock name is derived from a block name
 * and must differ both from it and from the lock names of other blocks. The record holds a 32-bit
 * window handle and a count as eight little-endian bytes, and the handle widens back with its
 * sign.
 */
#include "supervisor/instance/instanceMappingName.h"
#include "supervisor/instance/instanceRecord.h"
#include "tests/support/productConstants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One table row: `why` is printed when the row fails, `path` is the input and `expected` the name
// it must give.
struct NameCase {
    const char* why;
    std::u16string path;
    std::u16string expected;
};

// The helper's image name in UTF-16, so the first rows hold whatever that name is.
const std::u16string helper = product::u16(product::helperImage);

const NameCase nameCases[] = {
    {"backslashes and blanks go", u"C:\\Program Files\\Tools\\" + helper, u"C:ProgramFilesTools" + helper},
    {"a path with neither stays as it is", u"C:" + helper, u"C:" + helper},
    {"every blank, leading and doubled ones too", u"C:\\ a  b \\c d.exe", u"C:abcd.exe"},
    {"case, dots and the colon are kept", u"c:\\Pell.Orin\\X.EXE", u"c:Pell.OrinX.EXE"},
    {"only U+0020 counts as a blank", u"C:\\a\tb\u00A0c\u3000d.exe", u"C:a\tb\u00A0c\u3000d.exe"},
    {"forward slashes are not backslashes", u"C:/a/b.exe", u"C:/a/b.exe"},
    {"a network path", u"\\\\server\\share\\p q.exe", u"serversharepq.exe"},
};

TEST(InstanceMappingName, IsTheProgramPathWithoutBackslashesAndBlanks)
{
    for (const NameCase& c : nameCases)
        EXPECT_EQ(instanceMappingName(c.path), c.expected) << c.why;
}

TEST(InstanceMappingName, PathsThatDifferOnlyInBackslashesAndBlanksShareOneName)
{
    // Removal forgets where the separators stood, so both paths give "C:abc.exe"; only a
    // difference in the kept characters gives two names.
    EXPECT_EQ(instanceMappingName(u"C:\\ab\\c.exe"), instanceMappingName(u"C:\\a\\b c.exe"));
    EXPECT_NE(instanceMappingName(u"C:\\one\\p.exe"), instanceMappingName(u"C:\\two\\p.exe"));
}

TEST(InstanceLockName, NeverTakesABlocksNameAndDiffersForEachBlock)
{
    // This gives "C:ProgramFilesp.exe".
    const std::u16string block = instanceMappingName(u"C:\\Program Files\\p.exe");
    const std::u16string lock = instanceLockName(block);
    // The lock holds a blank that no block name can hold once its blanks are removed, so a lock
    // can never equal any block's name.
    EXPECT_NE(lock.find(u' '), std::u16string::npos) << "no block name holds a blank";
    EXPECT_EQ(lock.find(u'\\'), std::u16string::npos) << "a backslash would name a namespace";
    EXPECT_NE(lock, block);
    EXPECT_NE(instanceLockName(u"C:a.exe"), instanceLockName(u"C:b.exe"));
}

// A 32-bit value with its top bit set must widen to a negative handle: 0x80000000 gives
// -0x80000000 and 0xFFFFFFFE gives -2.
TEST(InstanceRecord, WindowHandlesWidenBackWithTheirSign)
{
    struct {
        std::uint32_t recorded;
        std::intptr_t handle;
    } const cases[] = {
        {0x0001'0064u, 0x0001'0064},
        {0x7FFF'FFFFu, 0x7FFF'FFFF},
        {0x8000'0000u, -0x8000'0000LL},
        {0xFFFF'FFFEu, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowHandleFromValue(c.recorded), c.handle) << std::hex << c.recorded;
        // Narrowing goes the other way, so -2 seen as unsigned records 0xFFFFFFFE again.
        EXPECT_EQ(windowHandleValue(static_cast<std::uintptr_t>(c.handle)), c.recorded) << std::hex << c.recorded;
    }
}

TEST(InstanceRecord, LaysOutTheWindowThenTheCountLittleEndian)
{
    unsigned char block[instanceRecordSize] = {};
    // The handle fills the first four bytes low byte first, then the count does the same, so byte
    // n must hold n + 1.
    writeInstanceRecord(block, {0x0403'0201u, 0x0807'0605u});
    for (unsigned n = 0; n < instanceRecordSize; ++n)
        EXPECT_EQ(block[n], n + 1) << "byte " << n;
    // Reading the block back must give the same two values.
    const InstanceRecord back = readInstanceRecord(block);
    EXPECT_EQ(back.windowHandle, 0x0403'0201u);
    EXPECT_EQ(back.instanceCount, 0x0807'0605u);
}

} // namespace
