// The bridge between the RTF model and a Qt text document: every stored RTF document of the tests comes back
// as the same model when it was shown and not edited, and an edit reads back as what the user sees.

#include "platform/rtf/rtf_model_writer.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_text_document.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace halvorin::rtf {
namespace {

RtfDocument Lees(const std::filesystem::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RtfDocument doc;
    std::string fout;
    EXPECT_TRUE(LeesRtf(bytes, doc, fout)) << pad << ": " << fout;
    return doc;
}

TEST(RtfTekstDocument, StoredDocumentsComeBackAsTheirModel)
{
    const std::filesystem::path tests = std::filesystem::path(SOURCE_ROOT) / "tests";
    int gelezen = 0;
    for (const auto& bestand : std::filesystem::recursive_directory_iterator(tests)) {
        if (bestand.path().extension() != ".rtf")
            continue;
        SCOPED_TRACE(bestand.path().string());
        const RtfDocument model = Lees(bestand.path());
        QTextDocument tekst, kop;
        VulTekstDocument(model, tekst);
        VulTekstDocument(model, model.kop, kop);
        const RtfDocument terug = LeesTekstDocument(tekst, model, &kop);
        EXPECT_EQ(DumpModel(terug), DumpModel(model));
        EXPECT_EQ(SchrijfRtf(terug), SchrijfRtf(model));
        ++gelezen;
    }
    EXPECT_GE(gelezen, 6);
}

TEST(RtfTekstDocument, AnEditReadsBackAsWhatTheUserSees)
{
    const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;}"
                            "\\pard\\tx720\\tqr\\tx4000\\keepn\\f0\\fs20 Naam\\tab {\\cf1 Bedrag}\\par"
                            "\\pard\\qc\\f1\\fs24 Tweede {\\strike regel}\\par}";
    RtfDocument model;
    std::string fout;
    ASSERT_TRUE(LeesRtf(rtf, model, fout)) << fout;
    QTextDocument tekst;
    VulTekstDocument(model, tekst);

    // Make "Tweede" bold and blue, set "Naam" in a font the document does not have yet, and type a word.
    QTextCursor c(&tekst);
    c.movePosition(QTextCursor::NextBlock);
    c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    QTextCharFormat vet;
    vet.setFontWeight(QFont::Bold);
    vet.setForeground(QColor(0, 0, 255));
    c.mergeCharFormat(vet);
    QTextCursor naam(&tekst);
    naam.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    QTextCharFormat mono;
    mono.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
    naam.mergeCharFormat(mono);
    QTextCursor eind(&tekst);
    eind.movePosition(QTextCursor::End);
    eind.insertText(QStringLiteral(" erbij"));

    const RtfDocument terug = LeesTekstDocument(tekst, model);
    ASSERT_EQ(terug.tekst.size(), 2u);
    const RtfAlinea& een = terug.tekst[0];
    EXPECT_TRUE(een.houdBijVolgende);
    ASSERT_EQ(een.tabs.size(), 2u);
    EXPECT_EQ(een.tabs[1].positie, 4000);
    EXPECT_EQ(een.tabs[1].soort, RtfTabSoort::Rechts);
    ASSERT_EQ(een.stukken.size(), 3u);
    EXPECT_EQ(een.stukken[0].tekst, U"Naam");
    EXPECT_EQ(een.stukken[0].opmaak.lettertype, 2);  // appended to the font table
    ASSERT_EQ(terug.lettertypen.size(), 3u);
    EXPECT_EQ(terug.lettertypen[2].naam, "DejaVu Sans Mono");
    EXPECT_EQ(een.stukken[1].soort, RtfStukSoort::Tab);
    EXPECT_EQ(een.stukken[2].opmaak.kleur, 1);
    EXPECT_EQ(een.stukken[2].opmaak.halvePunten, 20);

    const RtfAlinea& twee = terug.tekst[1];
    EXPECT_EQ(twee.uitlijning, RtfUitlijning::Midden);
    ASSERT_GE(twee.stukken.size(), 3u);
    EXPECT_EQ(twee.stukken[0].tekst, U"Tweede");
    EXPECT_TRUE(twee.stukken[0].opmaak.vet);
    EXPECT_EQ(twee.stukken[0].opmaak.lettertype, 1);
    EXPECT_EQ(twee.stukken[0].opmaak.kleur, 2);  // the new blue appended to the colour table
    ASSERT_EQ(terug.kleuren.size(), 3u);
    EXPECT_EQ(terug.kleuren[2].blauw, 255);
    EXPECT_TRUE(twee.stukken.back().opmaak.doorgestreept);
    EXPECT_EQ(twee.stukken.back().tekst, U"regel erbij");
    // The edited model writes as RTF and reads back to itself.
    RtfDocument weer;
    std::vector<std::string> regels = SchrijfRtf(terug);
    ASSERT_TRUE(LeesRtf(regels, weer, fout)) << fout;
    EXPECT_EQ(DumpModel(weer), DumpModel(terug));
}

// A placeholder an editor keeps in several runs of one format is written as one piece of text, so that a
// letter model's "#1" can be found in the file; runs of other formats stay apart.
TEST(RtfTekstDocument, RunsOfOneFormatAreWrittenAsOnePiece)
{
    RtfDocument doc;
    doc.lettertypen.push_back({0, "Arial", 0});
    RtfAlinea a;
    RtfTekenOpmaak gewoon;
    RtfTekenOpmaak vet = gewoon;
    vet.vet = true;
    for (const auto& [tekst, opmaak] : std::vector<std::pair<std::u32string, RtfTekenOpmaak>>{
             {U"Geachte #", gewoon}, {U"1", gewoon}, {U",", gewoon}, {U" #4", vet}})
        a.stukken.push_back({RtfStukSoort::Tekst, tekst, opmaak});
    a.stukken.push_back({RtfStukSoort::Tab, U"", gewoon});
    a.stukken.push_back({RtfStukSoort::Tekst, U"#2", gewoon});
    doc.tekst.push_back(a);
    std::string alles;
    for (const std::string& r : SchrijfRtf(doc))
        alles += r;
    EXPECT_NE(alles.find(" Geachte #1,}"), std::string::npos) << alles;
    EXPECT_NE(alles.find("\\b  #4}"), std::string::npos) << alles;
    EXPECT_NE(alles.find("\\tab}{\\plain\\f0\\fs24 #2}"), std::string::npos) << alles;
}

} // namespace
} // namespace halvorin::rtf
