/*
 * Checks how an EDIFACT file is cut into segments and how its envelope is verified. Each case is
 * written to a temporary file, opened with TEDIfile and read until Eof, after which segment texts
 * and the EEDIfout text are compared. Byte 1D separates elements, 1F separates components and 1C
 * ends a segment. The envelope checks run only when a test calls the Verwerk method for the tag
 * just read, and some findings arrive as recorded dialogs instead of exceptions.
 */
#include "filing/edifact_reader.h"

#include "common/temporary_home.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

class EdifactReader : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the settings folder is created once the
    // temporary home exists.
    EdifactReader() { fs::create_directories(GetInstellingenMap()); }

    std::string Bestand(const std::string& inhoud)
    {
        const std::string naam = (thuis_.Root() / ("edi" + std::to_string(++nummer_) + ".edi")).string();
        // Binary mode keeps line breaks and control bytes unchanged. The unnamed stream is
        // destroyed at the end of the statement, so the file is complete before a reader opens it.
        std::ofstream(naam, std::ios::binary) << inhoud;
        return naam;
    }

    // Reads segments until the end as the viewer does; the error text of the first error, if any.
    std::vector<std::string> Lees(const std::string& inhoud, std::string& fout)
    {
        std::vector<std::string> regels;
        fout.clear();
        try {
            TEDIfile edi(Bestand(inhoud));
            while (!edi.Eof()) {
                edi.LeesSegment();
                // The last read can come back with nothing in it, as after trailing line breaks.
                // Such a segment, at Eof with no elements and tag index 0, is dropped; a last
                // segment that merely lacks its terminator is kept.
                if (!edi.Eof() || !edi.Segment().Elementen.empty() || edi.Segment().TagIndex != 0)
                    regels.push_back(edi.Segment().AlsTekst());
            }
        } catch (const EEDIfout& e) {
            // Segments read before the error stay in the result, so a case can expect both.
            fout = e.what();
        }
        return regels;
    }

    testing::TemporaryHome thuis_;
    ScopedRecordingInteraction dialogen_;
    int nummer_ = 0;
};

TEST_F(EdifactReader, SegmentsAndErrorsByTable)
{
    struct Geval {
        const char* naam;
        std::string inhoud;
        std::vector<std::string> segmenten;
        std::string fout;
    };
    // The literals are split because a hex escape takes in every hex digit that follows it. Rows
    // with a zero byte pass a length, since the text would otherwise stop there. For the limits,
    // 99 element separators give 99 elements, but 98 component separators already give 99
    // components. The block of 256 bytes is 3 for the tag, 1 separator, 251 letters and 1
    // terminator.
    const Geval gevallen[] = {
        {"three blanks", "   \x1D" "A\x1C", {}, "TAG niet aangetroffen"},
        {"unknown tag", "XYZ\x1D" "A\x1C", {}, "Onbekende TAG: XYZ"},
        {"no data separator", "BGM\x1C", {}, "Tag niet gevolgd door dataseparator"},
        {"line breaks skipped", "BGM\x1D" "A\x1C\r\nTXT\x1D" "B\x1C\r\n", {"BGM|A", "TXT|B"}, ""},
        {"two elements", "FTX\x1D" "A\x1F" "B\x1D" "C\x1C", {"FTX|A\\B|C"}, ""},
        {"components", "DTM\x1D" "137\x1F" "1\x1F" "102\x1C", {"DTM|137\\1\\102"}, ""},
        {"released separator", std::string("FTX\x1D" "A\x00\x1F" "B\x1C", 8), {"FTX|A\x1F" "B"}, ""},
        {"released terminator ends the segment", std::string("FTX\x1D" "A\x00\x1C", 7), {"FTX"}, ""},
        {"lower-case tag", "dtm\x1D" "1\x1C", {"DTM|1"}, ""},
        {"filtered bytes", "FTX\x1D" "A#$@[\\]{}\xE9\t" "B\x1C", {"FTX|AB"}, ""},
        {"UNA not interpreted", "UNABGM\x1D" "1\x1C", {"UNA", "BGM|1"}, ""},
        {"no terminator at the end", "BGM\x1D" "A\x1D" "B", {"BGM|A|B"}, ""},
        {"8 bytes allow 2 segments", "TXT\x1D\x1CTXT", {"TXT|", "TXT|"}, ""},
        {"a segment too many", "TXT\x1D\x1CTXT\x1D\x1CX", {"TXT|", "TXT|"},
         "Maximum mogelijk aantal segmenten overschreden"},
        {"a block of exactly 256 bytes", "FTX\x1D" + std::string(251, 'A') + "\x1C", {"FTX|" + std::string(251, 'A')},
         ""},
        {"segments across blocks", std::string(100, '\n') + "FTX\x1D" + std::string(300, 'B') + "\x1C",
         {"FTX|" + std::string(300, 'B')}, ""},
        // At most 99 elements a segment and 99 components an element, as the syntax allows; beyond that every
        // separator cost an element's memory (about 75 bytes per byte of the file).
        {"99 elements", "FTX" + std::string(99, '\x1D') + "\x1C", {"FTX" + std::string(99, '|')}, ""},
        {"100 elements", "FTX" + std::string(100, '\x1D') + "\x1C", {},
         "Maximum aantal elementen in segment overschreden"},
        {"99 components", "FTX\x1D" + std::string(98, '\x1F') + "\x1C", {"FTX|" + std::string(98, '\\')}, ""},
        {"100 components", "FTX\x1D" + std::string(99, '\x1F') + "\x1C", {},
         "Maximum aantal componenten in element overschreden"},
        {"a megabyte of separators", "FTX" + std::string(1 << 20, '\x1D'), {},
         "Maximum aantal elementen in segment overschreden"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::string fout;
        EXPECT_EQ(Lees(g.inhoud, fout), g.segmenten);
        EXPECT_EQ(fout, g.fout);
    }
}

TEST_F(EdifactReader, EmptyFileAndValues)
{
    const std::string leeg = Bestand("");
    try {
        TEDIfile edi(leeg);
        FAIL();
    } catch (const EEDIfout& e) {
        EXPECT_EQ(std::string(e.what()), "Bestand bevat geen gegevens: \n\r" + leeg);
    }
    EXPECT_THROW(TEDIfile((thuis_.Root() / "ontbreekt.edi").string()), std::runtime_error);

    TEDIfile edi(Bestand("FTX\x1D" "A\x1F" "B\x1D" "C\x1C"));
    // The file is 10 bytes long and allows 2 segments, as do the 8 and 11 bytes in the table
    // above.
    EXPECT_EQ(edi.SegmentMaximum(), 2);
    edi.LeesSegment();
    EXPECT_EQ(edi.Segment().GetWaarde(1, 1), "A");
    EXPECT_EQ(edi.Segment().GetWaarde(1, 2), "B");
    EXPECT_EQ(edi.Segment().GetWaarde(2, 1), "C");
    // Positions count from 1; position 0 and positions past the end give an empty text instead of
    // an error.
    EXPECT_EQ(edi.Segment().GetWaarde(2, 2), "");
    EXPECT_EQ(edi.Segment().GetWaarde(0, 1), "");
    EXPECT_EQ(edi.Segment().GetWaarde(3, 1), "");
    EXPECT_EQ(edi.ViewerRegel(), "   0  FTX|A\\B|C");

    TEDIfile acht(Bestand("TXT\x1D\x1CTXT"));
    acht.LeesSegment();
    acht.LeesSegment();
    EXPECT_TRUE(acht.Eof());
    // The second segment ended with the file, so a further read throws: a caller must test Eof
    // before each LeesSegment.
    EXPECT_THROW(acht.LeesSegment(), EEDIfout);

    TEDIsegment segment;
    EXPECT_THROW(segment.VoegToe(false, "x"), EEDIfout);
    EXPECT_EQ(TEDIfile::TagIndex("UCD"), 34);
    EXPECT_EQ(TEDIfile::TagIndex("XYZ"), -1);
}

TEST_F(EdifactReader, TrailerChecks)
{
    // UNH, BGM and the UNT that follows make the 3 segments a correct UNT states.
    const std::string kop = "UNB\x1DUNOA\x1F" "1\x1DS\x1DR\x1D" "201214\x1F" "1200\x1D" "CTRL\x1C"
                            "UNH\x1DREF1\x1DTYPE\x1C" "BGM\x1D" "1\x1C";
    struct Geval {
        const char* naam;
        std::string staart;
        std::vector<std::string> meldingen;
        std::string fout;
    };
    const Geval gevallen[] = {
        {"all right", "UNT\x1D" "3\x1DREF1\x1CUNZ\x1D" "0\x1D" "CTRL\x1C", {}, ""},
        {"wrong segment count and reference", "UNT\x1D" "5\x1DREF2\x1CUNZ\x1D" "0\x1D" "CTRL\x1C",
         {"Foutief aantal segmenten (5) in UNT-segment\r\nDit bericht is mogelijk niet integer",
          "Berichtreferentie in UNT-segment (REF2) wijkt af \r\nvan berichtreferentie in UNH-segment (REF1)\r\n"
          "Dit bericht is mogelijk niet integer"},
         ""},
        {"wrong message count", "UNT\x1D" "3\x1DREF1\x1CUNZ\x1D" "1\x1D" "CTRL\x1C", {},
         "Foutief aantal berichten (1) in UNZ-segment"},
        {"wrong control reference", "UNT\x1D" "3\x1DREF1\x1CUNZ\x1D" "0\x1DX\x1C", {},
         "Controlreferentie in UNZ-segment (X) wijkt af \r\nvan controlreferentie in UNB-segment (CTRL)"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The recorder lives for the whole test, so the messages of the previous row are cleared
        // first.
        dialogen_->Wis();
        std::string fout;
        // Declared outside the try, as its fields are still compared after a UNZ check has thrown.
        TEDIfile edi(Bestand(kop + g.staart));
        try {
            while (!edi.Eof()) {
                edi.LeesSegment();
                // UNB and UNH come before the trailers, whose checks compare with the references
                // taken from them. A mismatch in UNT is only reported, so reading goes on to UNZ;
                // a mismatch in UNZ throws.
                const std::string tag = TEDIfile::TagTekst(edi.Segment().TagIndex);
                if (tag == "UNB")
                    edi.VerwerkUNB();
                else if (tag == "UNH")
                    edi.VerwerkUNH();
                else if (tag == "UNT")
                    edi.VerwerkUNT();
                else if (tag == "UNZ")
                    edi.VerwerkUNZ();
            }
        } catch (const EEDIfout& e) {
            fout = e.what();
        }
        EXPECT_EQ(fout, g.fout);
        std::vector<std::string> meldingen;
        for (const auto& m : dialogen_->Meldingen())
            meldingen.push_back(m.tekst);
        EXPECT_EQ(meldingen, g.meldingen);
        EXPECT_EQ(edi.InterchangeDatum, "201214");
        EXPECT_EQ(edi.InterchangeTijd, "1200");
        EXPECT_EQ(edi.BerichtType, "TYPE");
    }
}

} // namespace
} // namespace halvorin
