/*
 * Prints the calculator's current values as an RTF document and holds two installable functions,
 * one that makes the editor and one that names the texts folder. DrukHeffingsrenteInEditor asks
 * the editor for a document, gets a report that writes into its lines, lets TkxPrtHeffing fill it,
 * and then has the editor lay out and show the result. The printout reads the shared
 * Heffingsrente() values and computes no interest itself, so Dagen, Bedrag and HefTotaal must be
 * calculated beforehand.
 */
#include "workflow/levy_interest_report.h"
#include "foundation/service_slots.h"

#include "foundation/date_routines.h"
#include "reports/custom_rtf_report.h"
#include "foundation/settings_folders.h"
#include "reports/rtf_text.h"
#include "workflow/levy_interest.h"
#include "workflow/tax_interest_report.h"

#include <cmath>

namespace halvorin {

namespace {

HLV_INGANG(TRenteEditorMaker, RenteEditorMaker);

// A tab template of the given length with left ('L') and right ('R') stops.
std::string Sjabloon(std::size_t lengte, std::initializer_list<std::pair<int, char>> stops)
{
    // Length 84 with stops 0 L, 42 L and 59 R gives 84 characters, blank except at those three
    // positions. A position must lie below the length, since the index is not checked.
    std::string s(lengte, ' ');
    for (const auto& [positie, soort] : stops)
        s[static_cast<std::size_t>(positie)] = soort;
    return s;
}

// A date's calendar day number; 0 (before every date) for an empty or unreadable text.
std::int32_t Dag(const std::string& d)
{
    // Texts in "ddmmyyyy" do not sort by date ("31012010" comes after "01022010" as text), so the
    // printout compares day numbers.
    return d.size() >= 8 ? DatumTekstNaarDagnummer(d.substr(0, 8)) : 0;
}

std::string Getal(const TCustomRtfReport& r, long double waarde, int decimalen)
{
    return r.LocalizeNumber(TCustomRtfReport::FormatNumber(0, decimalen, false, waarde));
}

HLV_INGANG(TTekstenMapBron, TekstenMapBron);

} // namespace

TTekstenMapBron ZetTekstenMapBron(TTekstenMapBron bron)
{
    // The old function is moved out before the slot is overwritten, because a moved-from
    // std::function has unspecified content.
    TTekstenMapBron vorig = std::move(TekstenMapBron());
    TekstenMapBron() = std::move(bron);
    return vorig;
}

std::string TekstenMap()
{
    // A source that knows no folder yet (the main form before its settings are read) gives the settings folder.
    std::string map = TekstenMapBron() ? TekstenMapBron()() : std::string();
    return map.empty() ? GetInstellingenMap() : map;
}

TRenteEditorMaker ZetRenteEditorMaker(TRenteEditorMaker maker)
{
    TRenteEditorMaker vorig = std::move(RenteEditorMaker());
    RenteEditorMaker() = std::move(maker);
    return vorig;
}

std::unique_ptr<TRenteEditor> MaakRenteEditor()
{
    return RenteEditorMaker() ? RenteEditorMaker()() : nullptr;
}

// The report is held by reference and must outlive this object.
TkxPrtHeffing::TkxPrtHeffing(TCustomRtfReport& basis) : basis_(basis)
{
    basis_.BaseFontSize = 10;
    basis_.HeaderOnFirst = false;
}

bool TkxPrtHeffing::Execute()
{
    TCustomRtfReport& r = basis_;
    if (r.Lines() == nullptr || !r.WriteDocumentHeader())
        return false;
    const THeffingsrente& h = Heffingsrente();
    const std::string t1 = r.Tab1, t2 = r.Tab1 + r.Tab1;

    r.WriteLine(r.FormatText("Renteberekening", "f3w3u"));
    r.WriteEmptyLine();

    r.OpenTabSection(Sjabloon(84, {{0, 'L'}, {42, 'L'}, {59, 'R'}}));
    // An amount of 1500 prints without decimals, 1500.50 with two.
    const bool breuk = h.HefBedrag != std::trunc(h.HefBedrag);
    r.WriteLine("Bedrag waarover rente wordt berekend" + t1 + r.NumberField(breuk ? 2 : 0, h.HefBedrag));
    r.CloseTabSection();
    r.WriteEmptyLine();

    r.OpenTabSection(Sjabloon(84, {{0, 'L'}, {48, 'L'}, {59, 'R'}}));
    r.WriteLine("Datum aanvang berekening " + t1 + RtfEscape(DatumMetStreepjes(h.HefVanDatum)));
    r.WriteSpacer();
    r.WriteLine("Datum einde berekening " + t1 + RtfEscape(DatumMetStreepjes(h.HefTotDatum)));
    r.CloseTabSection();
    r.WriteEmptyLine();

    // Every value stands right-aligned at the right stop of its pair of columns.
    r.OpenTabSection(Sjabloon(94, {{0, 'L'}, {12, 'R'}, {17, 'L'}, {29, 'R'}, {34, 'L'}, {45, 'R'}, {51, 'L'},
                                   {59, 'R'}, {67, 'L'}, {83, 'R'}}));
    // The single leading tab reaches the right stop at 12; each double tab then passes a left stop
    // and lands on the next right one: 29, 45, 59 and 83.
    const auto regel = [&](const std::string& van, const std::string& tot, const std::string& dagen,
                           const std::string& perc, const std::string& rente) {
        r.WriteLine(t1 + van + t2 + tot + t2 + dagen + t2 + perc + t2 + rente);
    };
    regel("Van", "Tot", "Dagen", "Perc.", "Rente");
    r.WriteEmptyLine();
    std::string laatsteEinde;
    int regels = 0;
    for (const THeffingsrentePeriode& p : h.Tabel) {
        if (p.Bedrag != 0) {
            // The row shows the overlap of period and computation range: the later of the two
            // starts and the earlier of the two ends.
            const std::string van = Dag(h.HefVanDatum) > Dag(p.Aanvang) ? h.HefVanDatum : p.Aanvang;
            const std::string tot = Dag(h.HefTotDatum) < Dag(p.Einde) ? h.HefTotDatum : p.Einde;
            regel(DatumMetStreepjes(van), DatumMetStreepjes(tot), Getal(r, p.Dagen, 0), Getal(r, p.Rente, 2) + "%",
                  Getal(r, p.Bedrag, 2));
            // Keeps the clipped end, so that a row without interest can continue on the day after
            // it.
            laatsteEinde = tot;
            ++regels;
        } else if (p.Rente < 0.001L && laatsteEinde != h.HefTotDatum && Dag(p.Einde) < Dag(h.HefTotDatum)) {
            // The range runs on past the last filled period: from the day after the last printed period (or
            // from the start of the computation) to its end, without interest.
            const std::string van = laatsteEinde.empty() ? h.HefVanDatum
                                                         : DagnummerNaarDatumTekst(Dag(laatsteEinde) + 1);
            regel(DatumMetStreepjes(van), DatumMetStreepjes(h.HefTotDatum), "", "", Getal(r, 0, 2));
            // Marks the range as fully printed, so the empty periods that follow add no second
            // row.
            laatsteEinde = h.HefTotDatum;
        }
    }
    // The row without interest is not counted: one period with interest followed by such a row
    // prints no total.
    if (regels > 1) {
        r.WriteLine(r.Tab8 + "       " + r.TotalRule() + " +");
        r.WriteLine(r.Tab8 + r.FormatText(Getal(r, h.HefTotaal, 2), "b"));
    }
    r.CloseTabSection();
    r.WriteDocumentEnd();
    return r.Execute(false, "Renteberekening");
}

bool DrukHeffingsrenteInEditor(TRenteEditor* editor)
{
    if (editor == nullptr)
        return false;
    std::vector<std::string>* regels = editor->AddDocument("Renteberekening", false);
    std::unique_ptr<TCustomRtfReport> basis = editor->MaakRtfRapport(regels);
    if (basis) {
        TkxPrtHeffing afdruk(*basis);
        afdruk.Execute();
    }
    // The layout comes after the printout, because it works on the lines written above.
    editor->LoadDocuments();
    editor->ShowDocuments();
    return true;
}

} // namespace halvorin
