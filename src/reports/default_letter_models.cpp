/*
 * Holds the texts of three standard letters and puts them as files in a letters folder. Each model
 * is the shared envelope kKop followed by its own body; kKop opens the outer RTF group and the
 * last line of each body closes it, so neither part is a valid document alone. StandaardBriefModel
 * joins the two, and InstalleerStandaardBriefModellen writes the result for each number whose file
 * is not there yet.
 */
#include "reports/default_letter_models.h"

#include "foundation/atomic_file_write.h"
#include "foundation/text_encoding.h"

#include <filesystem>
#include <system_error>

namespace halvorin {

namespace {

// The document envelope of every model: Arial 10 points on A4 with a wide left margin for letter paper.
constexpr std::string_view kKop =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;}\r\n"
    "\\paperw11906\\paperh16838\\margl1701\\margr1134\\margt1418\\margb1134\r\n"
    "\\pard\\plain\\f0\\fs20\r\n";

// Model 1: the return goes to the client for approval.
constexpr std::string_view kBrief1 =
    "#1\\par\r\n"
    "t.a.v. de directie\\par\r\n"
    "#22\\par\r\n"
    "#23\\par\r\n"
    "\\par\r\n"
    "\\par\r\n"
    "Datum: #6\\par\r\n"
    "Uw klantnummer: #28\\par\r\n"
    "Betreft: aangifte vennootschapsbelasting #ditjaar\\par\r\n"
    "\\par\r\n"
    "Geachte heer, mevrouw #40,\\par\r\n"
    "\\par\r\n"
    "Hierbij ontvangt u de aangifte vennootschapsbelasting #ditjaar van #1 (fiscaal nummer #7), die wij "
    "hebben opgesteld aan de hand van de gegevens die u ons heeft verstrekt.\\par\r\n"
    "\\par\r\n"
    "Volgens de aangifte bedraagt het belastbare bedrag {\\b #11} en de verschuldigde "
    "vennootschapsbelasting {\\b #18}.\\par\r\n"
    "\\par\r\n"
    "Wij verzoeken u de aangifte en de bijlagen zorgvuldig door te nemen. Gaat u akkoord, laat u ons dat dan "
    "weten; wij dienen de aangifte daarna elektronisch in bij de Belastingdienst.\\par\r\n"
    "\\par\r\n"
    "Heeft u vragen over de aangifte, neemt u dan gerust contact met ons op.\\par\r\n"
    "\\par\r\n"
    "Met vriendelijke groet,\\par\r\n"
    "\\par\r\n"
    "\\par\r\n"
    "\\par\r\n"
    "#29\\par\r\n"
    "}\r\n";

// Model 2: the return goes to the tax office.
constexpr std::string_view kBrief2 =
    "Belastingdienst\\par\r\n"
    "#5\\par\r\n"
    "\\par\r\n"
    "\\par\r\n"
    "Datum: #6\\par\r\n"
    "Betreft: aangifte vennootschapsbelasting #ditjaar\\par\r\n"
    "Naam: #1\\par\r\n"
    "Fiscaal nummer: #7\\par\r\n"
    "\\par\r\n"
    "Geachte heer, mevrouw,\\par\r\n"
    "\\par\r\n"
    "Namens onze cli\\'ebnt #1, #2, #3, bieden wij u hierbij de aangifte vennootschapsbelasting over het "
    "jaar #ditjaar aan, met de bijbehorende bijlagen.\\par\r\n"
    "\\par\r\n"
    "Voor nadere inlichtingen kunt u contact opnemen met ondergetekende.\\par\r\n"
    "\\par\r\n"
    "Hoogachtend,\\par\r\n"
    "\\par\r\n"
    "\\par\r\n"
    "\\par\r\n"
    "#29\\par\r\n"
    "}\r\n";

// Model 3: the computed tax and what is left to pay after the provisional assessments.
constexpr std::string_view kBrief3 =
    "#1\\par\r\n"
    "#22\\par\r\n"
    "#23\\par\r\n"
    "\\par\r\n"
    "\\par\r\n"
    "Datum: #6\\par\r\n"
    "Betreft: berekening vennootschapsbelasting #ditjaar, fiscaal nummer #7\\par\r\n"
    "\\par\r\n"
    "Geachte heer, mevrouw #40,\\par\r\n"
    "\\par\r\n"
    "Op grond van de aangifte vennootschapsbelasting #ditjaar hebben wij de verschuldigde belasting als "
    "volgt berekend:\\par\r\n"
    "\\par\r\n"
    "\\pard\\plain\\f0\\fs20\\tx400\\tqr\\tx7600\r\n"
    "\\tab Belastbaar bedrag\\tab #11\\par\r\n"
    "\\tab Verschuldigde vennootschapsbelasting\\tab #18\\par\r\n"
    "\\tab Opgelegde voorlopige aanslagen\\tab #10\\par\r\n"
    "\\tab\\tab #0\\par\r\n"
    "\\tab Nog te betalen (negatief: terug te ontvangen)\\tab {\\b #20}\\par\r\n"
    "\\pard\\plain\\f0\\fs20\r\n"
    "\\par\r\n"
    "Het bedrag dat u uiteindelijk betaalt of terugkrijgt, blijkt uit de aanslag die de Belastingdienst "
    "oplegt. Wij controleren die aanslag voor u zodra u hem van ons doorstuurt.\\par\r\n"
    "\\par\r\n"
    "Met vriendelijke groet,\\par\r\n"
    "\\par\r\n"
    "\\par\r\n"
    "\\par\r\n"
    "#29\\par\r\n"
    "}\r\n";

} // namespace

std::string_view StandaardBriefModel(int nummer)
{
    // The joined texts are built once, at the first call, and live until the program ends, so the
    // returned view stays valid for the caller without a copy.
    static const std::string modellen[3] = {std::string(kKop) + std::string(kBrief1),
                                            std::string(kKop) + std::string(kBrief2),
                                            std::string(kKop) + std::string(kBrief3)};
    // The number is tested before it is used as an index: 1 to 3 select elements 0 to 2, while 0
    // or 4 gives an empty view.
    return nummer >= 1 && nummer <= 3 ? std::string_view(modellen[nummer - 1]) : std::string_view();
}

int InstalleerStandaardBriefModellen(const std::string& map, std::string* fout)
{
    // Counts the files written by this call only. A result of 0 can mean that the three models
    // were already there or that the first write failed, so the number alone does not tell
    // success.
    int geschreven = 0;
    for (int nummer = 1; nummer <= 3; ++nummer) {
        const std::filesystem::path bestand =
            TekstNaarPad(map) / ("xqBrief" + std::to_string(nummer) + ".rtf");
        std::error_code ec;
        // A missing file leaves ec clear; an error means that the state of the file is unknown. It
        // then counts as present, so that a model the office may have edited is not overwritten.
        if (std::filesystem::exists(bestand, ec) || ec)
            continue;
        // The first failure ends the run: when model 1 was written and model 2 fails, the result
        // is 1 and model 3 is not tried. A later call picks up the models that are still missing.
        if (!SchrijfBestandAtomisch(bestand, StandaardBriefModel(nummer), fout))
            return geschreven;
        ++geschreven;
    }
    return geschreven;
}

} // namespace halvorin
