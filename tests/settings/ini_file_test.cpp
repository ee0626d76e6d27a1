/*
 * Pins how INI text is read, changed and put back on disk. The IniDocument tests work in memory:
 * they parse a text, look values up or change them, and compare the whole resulting text, so
 * spacing, order and line ends count too. The IniValues test covers turning a looked-up text into
 * a number or a boolean with a default. The IniFile tests go through a real temporary folder and
 * check bytes, permissions and a refused write.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/posix/posix_file_system.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

using testing::TempFolder;

// Shared by several tests, two of which spell out the complete text left after a change, so an
// edit here has to be repeated in their expectations.
const char* const kHandWritten =
    "; written by hand\r\n"
    "[konfiguration]\r\n"
    "  Zone  =  Region50  \r\n"
    "signal=0x1F\r\n"
    "NoValueLine\r\n"
    "Titelleiste=2\r\n"
    "Leer=\r\n"
    "\r\n"
    "[CityPlus]\r\n"
    "Einheiten = 400\r\n"
    "Zone=other section\r\n";

TEST(IniDocument, ReadsValuesAsProfileFilesDo) {
  const IniDocument ini = IniDocument::Parse(kHandWritten);
  EXPECT_EQ(ini.Value("Konfiguration", "ZONE"), "Region50");
  EXPECT_EQ(ini.Value("KONFIGURATION", "Signal"), "0x1F");
  // An empty value and a missing one stay apart: "Leer=" gives an empty string, while a line
  // without an equals sign gives nullopt, as an absent key does.
  EXPECT_EQ(ini.Value("Konfiguration", "Leer"), "");
  EXPECT_EQ(ini.Value("Konfiguration", "NoValueLine"), std::nullopt);
  EXPECT_EQ(ini.Value("Konfiguration", "Einheiten"), std::nullopt);
  EXPECT_EQ(ini.Value("cityplus", "zone"), "other section");
  EXPECT_EQ(ini.Value("Fenster", "XPos"), std::nullopt);
}

TEST(IniDocument, CutsLongValuesTo1023Characters) {
  const std::string long_value(1500, 'x');
  const IniDocument ini = IniDocument::Parse("[A]\r\nk=" + long_value + "\r\n");
  EXPECT_EQ(ini.Value("A", "k")->size(), 1023u);
}

TEST(IniDocument, WritesInPlaceAtTheSectionEndOrAsANewSection) {
  IniDocument ini = IniDocument::Parse(kHandWritten);
  // The whole line is replaced: the key takes the caller's spelling and the spaces around it go,
  // while the section header keeps its own spelling.
  ini.Set("KONFIGURATION", "zone", "City");
  // A new key goes after the section's last filled line, so the blank line still separates it from
  // [CityPlus].
  ini.Set("Konfiguration", "Neu", "1");
  ini.Set("Fenster", "XPos", "10");
  EXPECT_EQ(ini.Text(),
            "; written by hand\r\n"
            "[konfiguration]\r\n"
            "zone=City\r\n"
            "signal=0x1F\r\n"
            "NoValueLine\r\n"
            "Titelleiste=2\r\n"
            "Leer=\r\n"
            "Neu=1\r\n"
            "\r\n"
            "[CityPlus]\r\n"
            "Einheiten = 400\r\n"
            "Zone=other section\r\n"
            "[Fenster]\r\n"
            "XPos=10\r\n");
}

TEST(IniDocument, ErasesASectionWithAllItsLines) {
  IniDocument ini = IniDocument::Parse(kHandWritten);
  ini.EraseSection("KonFiguration");
  // The blank line before [CityPlus] goes with the erased section; the comment above the first
  // header belongs to no section and stays.
  EXPECT_EQ(ini.Text(),
            "; written by hand\r\n[CityPlus]\r\nEinheiten = 400\r\nZone=other section\r\n");
  EXPECT_FALSE(ini.HasSection("Konfiguration"));
}

// A section that appears twice: the first is read and written; once it is erased the second
// counts; a section erased and written again goes to the end. Names of Latin-1 letters
// match in either case.
TEST(IniDocument, TwoSectionsOfOneNameAndErasedSectionsWrittenAgain) {
  IniDocument ini = IniDocument::Parse("[Ärger]\r\nk=1\r\n[B]\r\nk=b\r\n[ärger]\r\nk=2\r\n");
  EXPECT_EQ(ini.Value("ÄRGER", "K"), "1");
  ini.EraseSection("ärger");
  EXPECT_EQ(ini.Value("Ärger", "k"), "2");
  ini.EraseSection("B");
  ini.Set("B", "k", "neu");
  ini.Set("ÄRGER", "n", "3");
  EXPECT_EQ(ini.Text(), "[ärger]\r\nk=2\r\nn=3\r\n[B]\r\nk=neu\r\n");
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"ärger", "B"}));
  ini.EraseSection("Ärger");
  EXPECT_FALSE(ini.HasSection("ärger"));
}

TEST(IniDocument, ValuesNeverBreakALine) {
  IniDocument ini;
  // Carriage return and line feed each become one space, hence the two spaces in the result.
  ini.Set("A", "k", "eins\r\nzwei");
  EXPECT_EQ(ini.Text(), "[A]\r\nk=eins  zwei\r\n");
}

TEST(IniValues, IntegersAndBooleans) {
  // Text that is not a number as a whole gives the default 7, as does one too large for 32 bits;
  // 0xFFFFFFFF fits and wraps to -1.
  const struct {
    std::optional<std::string> text;
    int expected;
  } integers[] = {{"15", 15},         {"-5", -5},   {"0x1F", 31},      {"0X10", 16},
                  {"0x", 7},          {"12abc", 7}, {"", 7},           {std::nullopt, 7},
                  {"0xFFFFFFFF", -1}, {"0xZZ", 7},  {"99999999999", 7}};
  for (const auto& c : integers) {
    EXPECT_EQ(ReadIntegerValue(c.text, 7), c.expected) << c.text.value_or("(missing)");
  }
  EXPECT_TRUE(ReadBoolValue(std::string("2"), false));
  EXPECT_FALSE(ReadBoolValue(std::string("0"), true));
  EXPECT_TRUE(ReadBoolValue(std::string("ja"), true));
  EXPECT_FALSE(ReadBoolValue(std::string("ja"), false));
}

TEST(IniFile, KeepsCodePage1252AndCrLfOnDisk) {
  TempFolder folder;
  PosixFileSystem files;
  IniFile ini(files, folder.File("tarivo.INI"));
  ASSERT_TRUE(ini.WriteString("Arcor", "4", "(Kontextmenü)"));
  // The umlaut must be the single byte FC on disk.
  EXPECT_EQ(folder.Read("tarivo.INI"), "[Arcor]\r\n4=(Kontextmen\xFC)\r\n");
  EXPECT_EQ(ini.Read()->Value("arcor", "4"), "(Kontextmenü)");
}

TEST(IniFile, ANewFileIsReadableByItsOwnerOnly) {
  TempFolder folder;
  PosixFileSystem files;
  ASSERT_TRUE(IniFile(files, folder.File("t.INI")).WriteString("A", "k", "v"));
  struct stat info;
  ASSERT_EQ(::stat(folder.File("t.INI").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(IniFile, MissingFileReadsEmptyAndAReadOnlyFileIsNotWritten) {
  TempFolder folder;
  PosixFileSystem files;
  IniFile ini(files, folder.File("t.INI"));
  ASSERT_TRUE(ini.Read().has_value());
  EXPECT_FALSE(ini.Read()->HasSection("A"));
  folder.Write("t.INI", "[A]\r\nk=alt\r\n");
  ::chmod(folder.File("t.INI").c_str(), 0400);
  if (::geteuid() != 0) {  // root may write anything
    // On POSIX, renaming over a file needs write permission on the folder only, so the refusal has
    // to come from looking at the file's own mode.
    EXPECT_FALSE(ini.WriteString("A", "k", "neu"));
    // Also shows that Read goes back to the disk: the same object found no section A before.
    EXPECT_EQ(ini.Read()->Value("A", "k"), "alt");
  }
  ::chmod(folder.File("t.INI").c_str(), 0600);
}

}  // namespace
}  // namespace tarivo
