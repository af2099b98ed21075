/*
 * Checks a registry of keys and named values that is kept in an ini file, one for the user and one
 * for the machine. Values are written through one object and read back through another, so the
 * tests also show that changes reach other objects. Reads and writes go to the key opened last,
 * which makes the order of the OpenKey calls matter.
 */
#include "platform/registry/registry.h"

#include "common/temporary_home.h"

#include <gtest/gtest.h>

using namespace halvorin;

TEST(Registry, KeysValuesAndSubkeys)
{
    halvorin::testing::TemporaryHome home;
    TRegistry reg;
    EXPECT_EQ((home.Home() / ".config/Halvorin/registry.ini").string(), reg.FileName());
    // With false a key that doesn't exist is not created and the call fails; the same path with
    // true makes it.
    EXPECT_FALSE(reg.OpenKey("Software\\verypdf\\pdfcamp\\", false));
    ASSERT_TRUE(reg.OpenKey("Software\\verypdf\\pdfcamp\\", true));
    EXPECT_TRUE(reg.WriteString("OutputFile", "/tmp/uit.pdf"));
    EXPECT_TRUE(reg.WriteInteger("PrintingStatus", 0));
    // The empty name is the key's default value. It appears in the list of value names like the
    // others.
    EXPECT_TRUE(reg.WriteString("", "standaard"));
    reg.CloseKey();

    TRegistry lezer;
    // Keys and values are found whatever their case, but GetValueNames returns the spelling used
    // when writing.
    EXPECT_TRUE(lezer.KeyExists("\\SOFTWARE\\VeryPdf"));
    ASSERT_TRUE(lezer.OpenKeyReadOnly("software\\verypdf\\pdfcamp"));
    EXPECT_EQ("/tmp/uit.pdf", lezer.ReadString("outputfile"));
    EXPECT_EQ(0, lezer.ReadInteger("PrintingStatus", 7));
    // Text that is no number gives the default 7, while the stored 0 above comes back as 0.
    EXPECT_EQ(7, lezer.ReadInteger("OutputFile", 7));
    EXPECT_EQ("standaard", lezer.ReadString(""));
    EXPECT_EQ((std::vector<std::string>{"OutputFile", "PrintingStatus", ""}), lezer.GetValueNames());
    EXPECT_FALSE(lezer.WriteString("x", "y"));   // opened read-only
    EXPECT_FALSE(lezer.ValueExists("MessageLog"));
    EXPECT_FALSE(lezer.HasSubKeys());

    TRegistry boom;
    ASSERT_TRUE(boom.OpenKey("Software\\Halvorin\\DpxPath\\NET_ABC", true));
    boom.WriteString("", "/opt/almanak");
    // The leading backslash starts from the root. Without it XYZ would end up below NET_ABC, the
    // key that is open now.
    ASSERT_TRUE(boom.OpenKey("\\Software\\Halvorin\\DpxPath\\XYZ", true));
    ASSERT_TRUE(boom.OpenKeyReadOnly("\\Software\\Halvorin\\DpxPath"));
    EXPECT_TRUE(boom.HasSubKeys());
    EXPECT_EQ((std::vector<std::string>{"NET_ABC", "XYZ"}), boom.GetKeyNames());
    ASSERT_TRUE(boom.OpenKey("NET_ABC", false));   // relative to the open key
    EXPECT_EQ("/opt/almanak", boom.ReadString(""));
    // Deleting takes the keys below along and leaves the neighbouring branch alone.
    EXPECT_TRUE(boom.DeleteKey("\\Software\\Halvorin"));
    EXPECT_FALSE(boom.KeyExists("\\Software\\Halvorin\\DpxPath"));
    EXPECT_TRUE(lezer.KeyExists("\\Software\\verypdf\\pdfcamp"));
}

TEST(Registry, TheMachineRootLiesWithTheAllUsersData)
{
    halvorin::testing::TemporaryHome home;
    TRegistry machine(RegistryRoot::LocalMachine);
    EXPECT_EQ((home.System() / "Halvorin/registry.ini").string(), machine.FileName());
    ASSERT_TRUE(machine.OpenKey("SOFTWARE\\Halvorin\\VZR\\12", true));
    machine.WriteString("InstallDir", "/opt/vzr");
    TRegistry gebruiker;
    EXPECT_FALSE(gebruiker.KeyExists("\\SOFTWARE\\Halvorin\\VZR"));
}

TEST(Registry, OneReadOfTheSubkeysGivesWhatOpeningEachGives)
{
    halvorin::testing::TemporaryHome home;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Halvorin\\Lijst\\A1", true));
    reg.WriteString("Aangifte", "Document 7");
    reg.WriteInteger("Verouderd", 1);
    reg.WriteString("", "standaard");
    ASSERT_TRUE(reg.OpenKey("\\Software\\Halvorin\\Lijst\\b2\\Dieper", true));   // b2 holds only a deeper key
    reg.WriteString("x", "y");
    ASSERT_TRUE(reg.OpenKey("\\Software\\Halvorin\\Ander", true));
    reg.WriteString("Aangifte", "elders");

    // Case, a missing leading backslash and an extra one at the end make no difference to the key
    // found.
    const std::vector<TRegistryValues> subs = TRegistry().ReadSubKeys("software\\halvorin\\LIJST\\");
    ASSERT_EQ(2u, subs.size());
    EXPECT_EQ("A1", subs[0].name);
    EXPECT_EQ("Document 7", subs[0].ReadString("aangifte"));
    EXPECT_EQ(1, subs[0].ReadInteger("Verouderd"));
    EXPECT_EQ(7, subs[0].ReadInteger("Aangifte", 7));
    EXPECT_EQ("standaard", subs[0].ReadString(""));
    EXPECT_EQ("", subs[0].ReadString("Ontbreekt"));
    EXPECT_EQ("b2", subs[1].name);
    // The subkey is listed although it has no values itself, and those of its deeper key don't
    // count as its own.
    EXPECT_TRUE(subs[1].values.empty());
    EXPECT_TRUE(TRegistry().ReadSubKeys("\\Software\\Niets").empty());
}
