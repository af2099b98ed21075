// The main window's page notes, page marks and warning levels.
//
// Notes are kept by the page forms, one text list per page. Stored they are one sequence of lines: for every
// page with notes its page form's name, the page's name, the note's lines and a line holding only a form
// feed; then the lines that could not be attached (LosseNotities), unchanged, so that notes of a page form the
// program no longer has survive a save. A return file keeps them in a side file (lines ended by CR LF); a
// database document keeps them as string items in its stream.
//
// Page marks (the user's own "not ready", "remark" and "warning") and the descendants' warnings are merged
// into Waarschuwingen, from which every table-of-contents entry gets its highest level per column; the
// indicator shows the current entry's level and texts.

#include "forms/main_window.h"
#include "forms/page_forms.h"
#include "forms/page_note.h"
#include "foundation/atomic_file_write.h"
#include "foundation/edition_years.h"
#include "foundation/error_routine.h"
#include "foundation/float_routines.h"
#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"
#include "foundation/memory_stream.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "foundation/value_reader.h"
#include "foundation/value_tags.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace halvorin {

namespace {

const std::string kFormFeed = "\f";
const std::string kCrLf = "\r\n";

// Form names are compared and shown in this spelling. Putting both sides of a comparison through
// it makes "A_B" and "A B" count as the same name, while the stored name keeps its underscores.
std::string MetSpaties(std::string naam)
{
    std::replace(naam.begin(), naam.end(), '_', ' ');
    return naam;
}

// Puts CR LF between the lines but not after the last one: "a" and "b" give "a\r\nb". No lines and
// one empty line both give an empty text.
std::string Samen(const std::vector<std::string>& regels)
{
    std::string tekst;
    for (std::size_t i = 0; i < regels.size(); ++i)
        tekst += (i ? kCrLf : std::string()) + regels[i];
    return tekst;
}

// LeesNotities uses this to tell a note line from the value that follows the notes in the stream,
// so each string type that a document may hold there has to be listed.
bool IsTekst(TValueType soort)
{
    return soort == vaString || soort == vaLString || soort == vaUTF8String || soort == vaWString;
}

// The lines of a text file: ended by CR LF (a bare LF is accepted too); a last line without an end counts.
std::vector<std::string> LeesRegels(const std::filesystem::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    if (!in)
        throw std::runtime_error("Kan " + PadNaarTekst(pad) + " niet openen");
    std::ostringstream inhoud;
    inhoud << in.rdbuf();
    const std::string tekst = inhoud.str();
    std::vector<std::string> regels;
    std::size_t begin = 0;
    // Traced: "a\r\n\r\nb" gives "a", "" and "b". A text that ends in a line end gives no extra
    // empty line, because begin then equals the size and the loop stops. An empty file gives no
    // lines.
    while (begin < tekst.size()) {
        std::size_t eind = tekst.find('\n', begin);
        std::string regel = tekst.substr(begin, eind == std::string::npos ? std::string::npos : eind - begin);
        // At most one CR is taken off, so a CR elsewhere in the line stays part of the note.
        if (!regel.empty() && regel.back() == '\r')
            regel.pop_back();
        regels.push_back(std::move(regel));
        if (eind == std::string::npos)
            break;
        begin = eind + 1;
    }
    return regels;
}

// The prefix of a page mark's level in the notes overview.
std::string NiveauVoorvoegsel(int niveau)
{
    switch (niveau) {
    case 6: return "Niet gereed - ";
    case 7: return "Opmerking - ";
    case 8: return "Waarschuwing - ";
    default: return {};
    }
}

} // namespace

// ---- Storage.

std::string THlvHoofdForm::NotitieBestandsNaam() const
{
    // The suffix goes behind the complete file name, extension included: for "c.dat" with letter X
    // and short year 12 it is "c.dat.X12Q". Reading and saving both take the name from here and so
    // must see the same edition values.
    return ::halvorin::HuidigBestand + "." + EditieLetter + EditieJaarKort + "Q";
}

// Builds the stored form for both the side file and the stream. The order within a block (form,
// page, lines, form feed) is what VoorzieVanNotities takes apart again, so a change here needs the
// same change there and would affect notes already saved.
std::vector<std::string> THlvHoofdForm::NotitieRegels()
{
    std::vector<std::string> regels;
    for (THlvSubForm* sub : subForms_) {
        const std::string naam = VanQString(sub->objectName());
        for (int j = 0; j < sub->AantalPaginas(); ++j) {
            // A null pointer means the page has no notes. Such a page gets no block at all, not an
            // empty one.
            const std::vector<std::string>* notities = sub->PaginaNotitie(j);
            if (!notities)
                continue;
            regels.push_back(naam);
            // Editions up to 2009 stored the page's index; later ones its name.
            regels.push_back(EditieJaar > 2009 ? sub->PaginaNamen()[static_cast<std::size_t>(j)] : std::to_string(j));
            regels.insert(regels.end(), notities->begin(), notities->end());
            regels.push_back(kFormFeed);
        }
    }
    // These lines are still complete blocks with their own form feeds, so they can follow the
    // attached ones without a separator. A block that VoorzieVanNotities has attached was removed
    // from this list and is therefore not written twice.
    regels.insert(regels.end(), LosseNotities.begin(), LosseNotities.end());
    return regels;
}

// Only fills LosseNotities; the lines reach the pages when VoorzieVanNotities is called
// afterwards. A missing side file is normal and leaves the list empty, and a read error is
// reported instead of passed on to the caller.
void THlvHoofdForm::OpenNotities()
{
    if (!NotitieControl || GeenNotitiebestand || ::halvorin::HuidigBestand.empty())
        return;
    try {
        const std::string naam = NotitieBestandsNaam();
        // Cleared before the file is looked for, so that notes left from a previous return cannot
        // end up in this one when it has no side file.
        LosseNotities.clear();
        std::error_code ec;
        if (std::filesystem::exists(TekstNaarPad(naam), ec))
            LosseNotities = LeesRegels(TekstNaarPad(naam));
    } catch (const std::exception& e) {
        FoutMelding(std::string("OpenNotities: ") + e.what());
    }
}

void THlvHoofdForm::BewaarNotities()
{
    if (!NotitieControl || GeenNotitiebestand || ::halvorin::HuidigBestand.empty())
        return;
    // The whole text is built in memory before the file is touched. A failure reaches the user as
    // a message and not the caller as an exception, so the caller cannot tell from this method
    // that the notes were not saved.
    try {
        std::string inhoud;
        for (const std::string& regel : NotitieRegels())
            inhoud += regel + kCrLf;
        // Written beside the old file and renamed over it: a failed write leaves the old notes.
        std::string reden;
        if (!SchrijfBestandAtomisch(TekstNaarPad(NotitieBestandsNaam()), inhoud, &reden))
            throw std::runtime_error(reden);
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij opslaan notities:\n\r") + e.what(), mtError, mbOKAlleen, 0, false);
    }
}

// The counterpart of SchrijfNotities, for notes inside a document's stream. As in OpenNotities the
// lines first land in LosseNotities and still have to be attached by VoorzieVanNotities.
void THlvHoofdForm::LeesNotities(THlvReader& lezer)
{
    if (!NotitieControl)
        return;
    LosseNotities.clear();
    // The stream holds no line count: reading goes on until a value that is not text or until the
    // data ends. Running out of data is therefore a normal way to finish and not an error.
    for (;;) {
        TValueType soort = vaNull;
        try {
            soort = lezer.NextValue();
        } catch (const EReadError&) {
            break;  // the end of the data
        }
        if (!IsTekst(soort))
            break;
        LosseNotities.push_back(lezer.ReadString());
    }
}

// No count or end mark is written. Whatever a caller writes directly after the notes must not be a
// text value, or LeesNotities would take it for another note line.
void THlvHoofdForm::SchrijfNotities(THlvWriter& schrijver)
{
    if (!NotitieControl)
        return;
    for (const std::string& regel : NotitieRegels())
        schrijver.WriteString(regel);
}

// Moves blocks from LosseNotities to the pages of their form; an empty subFormNaam means every
// form that can be found. Traced with the blocks (A, p, x, form feed) and (Old, 1, y, form feed),
// where only A exists: the first is removed and its line x handed to A, the second is stepped over
// and remains for the next save.
void THlvHoofdForm::VoorzieVanNotities(const std::string& subFormNaam)
{
    if (!NotitieControl)
        return;
    auto& l = LosseNotities;
    // Erasing at i moves the next line into position i, so after wis the index must not be raised
    // as well. Only the branch that leaves a block in place moves i forward.
    const auto wis = [&l](std::size_t i) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(i)); };
    try {
        std::size_t i = 0;
        while (i < l.size()) {
            THlvSubForm* form = ZoekSubForm(l[i]);
            if (!form || (!subFormNaam.empty() && MetSpaties(l[i]) != MetSpaties(subFormNaam))) {
                // Not attached now: the block stays where it is.
                while (i < l.size() && l[i] != kFormFeed)
                    ++i;
                // Steps past the form feed to the next block's form name. If the last block has no
                // form feed, i ends one beyond the size, which the loop condition accepts as the
                // end.
                ++i;
                continue;
            }
            wis(i);
            int pagina = -1;
            if (i < l.size()) {
                const auto& namen = form->PaginaNamen();
                // The page has to be looked up before wis(i), since l[i] is the first note line
                // after that. In editions after 2009 a text that matches no page name is still
                // tried as a page number, so a block that was stored with an index can be placed
                // too.
                const auto it = EditieJaar > 2009 ? std::find(namen.begin(), namen.end(), l[i]) : namen.end();
                if (it != namen.end()) {
                    pagina = static_cast<int>(it - namen.begin());
                } else {
                    // A page number of the notes file is read as the one reader reads a whole number.
                    const TWaardeLezing lezing = LeesWaarde(l[i], {valPosInt, 0, 9, {}});
                    std::int32_t getal = 0;
                    // Text that is no whole number gives -1, which stands for no page.
                    pagina = lezing.Gelezen() && StrToIntCheck(lezing.Waarde, getal) ? getal : -1;
                }
                wis(i);
            }
            std::vector<std::string> regels;
            while (i < l.size() && l[i] != kFormFeed) {
                regels.push_back(l[i]);
                wis(i);
            }
            // The form feed is only removed if there is one; a block that runs to the end of the
            // list is accepted without it.
            if (i < l.size())
                wis(i);
            // A block for a page the form does not have is released.
            form->ZetNotitiesVanPagina(pagina, std::move(regels));
        }
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in VoorzieVanNotities: \r\n") + e.what());
    }
}

// Empties both places where notes live, the pages and the unattached lines. Clearing only one
// would let the other be written with the next save through NotitieRegels.
void THlvHoofdForm::VrijNotities()
{
    for (THlvSubForm* sub : subForms_)
        sub->VrijNotities();
    LosseNotities.clear();
}

// The result tells whether the form was found, not whether there are notes: a known form whose
// page has none gives true with an empty list. The list is a copy, so changing it does not change
// the page.
bool THlvHoofdForm::GetNotities(const std::string& subFormNaam, const std::string& paginaNaam,
                                std::vector<std::string>& notities)
{
    notities.clear();
    THlvSubForm* form = ZoekSubForm(subFormNaam);
    if (!form)
        return false;
    if (const std::vector<std::string>* regels = form->PaginaNotitie(paginaNaam))
        notities = *regels;
    return true;
}

std::string THlvHoofdForm::NotitieTekstHuidigePagina()
{
    if (!huidigeSubForm_)
        return {};
    const std::vector<std::string>* regels = huidigeSubForm_->PaginaNotitie(huidigeSubForm_->PaginaNr);
    return regels ? Samen(*regels) : std::string();
}

// Calls doe once for each page with notes, in the order of the forms and their pages. The list
// passed on belongs to the page form, so doe should copy what it wants to keep.
void THlvHoofdForm::VoorElkeNotitie(
    const std::function<void(const std::string& titel, const std::vector<std::string>&)>& doe)
{
    for (THlvSubForm* sub : subForms_) {
        const std::string formNaam = MetSpaties(VanQString(sub->objectName()));
        const int registerIndex = RegisterIndexVan(sub);
        for (int j = 0; j < sub->AantalPaginas(); ++j) {
            const std::vector<std::string>* notities = sub->PaginaNotitie(j);
            if (!notities)
                continue;
            // SubItem 0 selects the entry of the page itself, not one of the sub-items below it
            // that share the same form and page.
            const auto it = std::find_if(toc_.begin(), toc_.end(), [&](const TTocRec* rec) {
                return rec->SubFormIndex == registerIndex && rec->Pagina == j && rec->SubItem == 0;
            });
            std::string titel;
            if (it != toc_.end()) {
                int niveau = 0;
                std::string tekst;
                // The position in toc_ is the index that page marks carry. For a page marked with
                // level 7 the title becomes "Opmerking - " followed by form and page name; without
                // a mark there is no prefix.
                if (ZoekMarkering(static_cast<int>(it - toc_.begin()), niveau, tekst))
                    titel = NiveauVoorvoegsel(niveau);
                titel += formNaam + " / " + (*it)->Naam;
            } else {
                // A page without an entry in the table of contents still shows its notes, under
                // its own page name and without a mark prefix, as marks are tied to entries.
                titel = formNaam + " / " + sub->PaginaNamen()[static_cast<std::size_t>(j)];
            }
            doe(titel, *notities);
        }
    }
}

void THlvHoofdForm::NotitieBewerken()
{
    // The order of the tests matters: the current form is only asked whether its input may be left
    // once it is known to exist. If it refuses, the note does not open and the user stays where he
    // was.
    if (!NotitieControl || !huidigeSubForm_ || !huidigeSubForm_->VerlaatControlOk())
        return;
    ToonNotitie(AangifteID(), HuidigeSubFormNaam(), HuidigePaginaNaam(), huidigeSubForm_->GetContextNr());
    huidigeSubForm_->initzelfstandig();
}

// ---- What the page forms and the page-note dialog ask.

bool THlvHoofdForm::NotitiesInGebruik()
{
    // The presence of NotitieControl is the switch for all notes: without it the methods that
    // load, save, attach and edit them return at once.
    return NotitieControl != nullptr;
}

std::string THlvHoofdForm::HuidigeSubFormNaam()
{
    return huidigeSubForm_ ? MetSpaties(VanQString(huidigeSubForm_->objectName())) : std::string();
}

std::string THlvHoofdForm::HuidigePaginaNaam()
{
    if (!huidigeSubForm_)
        return {};
    const int pagina = huidigeSubForm_->PaginaNr;
    const auto& namen = huidigeSubForm_->PaginaNamen();
    // The page number is checked against the list before use, so -1 or a number beyond the last
    // page gives an empty name.
    return pagina >= 0 && pagina < static_cast<int>(namen.size()) ? namen[static_cast<std::size_t>(pagina)]
                                                                  : std::string();
}

std::string THlvHoofdForm::HuidigeTocTekst()
{
    const TTocRec* rec = GetTocRec(tocIndex_);
    return rec ? rec->Naam : std::string();
}

// Combines a page's note text with its mark for the caller. True means there is something to show,
// be it lines, a mark or both; severity 0 means no mark. For an unknown form it returns before
// tekst and severity are set, so the caller must give them a starting value.
bool THlvHoofdForm::BestandsNotitie(const std::string& subForm, const std::string& pagina, std::string& tekst,
                                    int& severity)
{
    std::vector<std::string> regels;
    if (!GetNotities(subForm, pagina, regels))
        return false;
    tekst = Samen(regels);
    std::string markering;
    int niveau = 0;
    severity = ZoekMarkeringOpNaam(subForm, pagina, markering, niveau) ? niveau : 0;
    return !regels.empty() || severity != 0;
}

// Acts on the current table-of-contents entry. The refresh is needed because the levels and the
// indicator texts come from Waarschuwingen, not straight from the page marks.
void THlvHoofdForm::ZetEigenMarkering(int severity, const std::string& tekst)
{
    ZetMarkering(severity, tekst);
    VernieuwWaarschuwingen();
}

void THlvHoofdForm::ToonNotitieMarkering(QWidget* ouder, bool zichtbaar)
{
    if (!NotitieControl)
        return;
    // Qt hides a widget when its parent changes, so the visibility is set after this step.
    // Skipping an unchanged parent avoids needless flicker.
    if (ouder && NotitieControl->parentWidget() != ouder)
        NotitieControl->setParent(ouder);
    NotitieControl->setVisible(zichtbaar);
    if (zichtbaar)
        NotitieControl->raise();
}

// ---- Page marks.

void THlvHoofdForm::VoegMarkeringToe(const TPaginaMarkering& markering)
{
    const int index = ZoekTocIndex(markering.SubFormNaam, markering.PaginaNaam);
    if (index >= 0)
        PaginaMarkeringen.VoegToe(markering.Niveau, markering.Tekst, index, {}, markering.Kolom, 0, {});
    else if (!IsConversie())
        DebugMelding("aTocNr niet gevonden: \r\n" + markering.SubFormNaam + "\r\n" + markering.PaginaNaam);
    MarkeringenGewijzigd = true;
}

// The first mark for the entry wins. Without one, niveau and tekst keep the values the caller gave
// them, so they may only be used when the result is true.
bool THlvHoofdForm::ZoekMarkering(int index, int& niveau, std::string& tekst)
{
    for (int i = 0; i < PaginaMarkeringen.Count(); ++i) {
        const TWarningListItem& item = PaginaMarkeringen.GetWaarschuwing(i);
        if (item.TocIndex == index) {
            niveau = item.Niveau;
            tekst = item.Tekst;
            return true;
        }
    }
    return false;
}

bool THlvHoofdForm::ZoekMarkeringOpNaam(const std::string& subFormNaam, const std::string& paginaNaam,
                                        std::string& tekst, int& niveau)
{
    const int index = ZoekTocIndex(subFormNaam, paginaNaam);
    return index >= 0 && ZoekMarkering(index, niveau, tekst);
}

void THlvHoofdForm::ZetMarkering(int niveau, const std::string& tekst)
{
    // The list only appends: the marks of other entries are carried over into a fresh list.
    std::vector<TWarningListItem> blijven;
    for (int i = 0; i < PaginaMarkeringen.Count(); ++i)
        if (PaginaMarkeringen.GetWaarschuwing(i).TocIndex != tocIndex_)
            blijven.push_back(PaginaMarkeringen.GetWaarschuwing(i));
    // The kept marks are copies, not references, so they survive the emptying of the list they
    // came from.
    PaginaMarkeringen.VrijAlles();
    for (const TWarningListItem& item : blijven)
        PaginaMarkeringen.VoegToe(item.Niveau, item.Tekst, item.TocIndex, item.ExtraTekst, item.Kolom, item.Vlag,
                                  item.LinkTekst);
    // Level 0 removes the entry's mark: the old one was left out above and no new one is added.
    // Any other level replaces it, so the current entry never has more than one mark after this
    // call.
    if (niveau != 0)
        PaginaMarkeringen.VoegToe(niveau, tekst, tocIndex_, {}, 0, 0, {});
}

// ---- Warnings and levels.

void THlvHoofdForm::WisWaarschuwingen()
{
    // List and levels are cleared together, because BepaalTocNiveaus only ever raises a level to
    // the highest warning; an old level would otherwise outlive its warning.
    Waarschuwingen.VrijAlles();
    for (TTocRec* rec : toc_) {
        rec->Niveau0 = 0;
        rec->Niveau1 = 0;
    }
}

void THlvHoofdForm::VernieuwWaarschuwingen(THlvSubForm* /*subForm*/)
{
    VernieuwWaarschuwingen();
}

// Rebuilds everything from nothing in a fixed order: clear, collect from the descendant, from the
// current page and from the page marks, then derive the levels. A source that adds to
// Waarschuwingen after BepaalTocNiveaus does not count towards the levels until the next refresh.
void THlvHoofdForm::VernieuwWaarschuwingen()
{
    WisWaarschuwingen();
    VerzamelWaarschuwingen();
    if (huidigeSubForm_)
        huidigeSubForm_->PaginaWaarschuwingen();
    for (int i = 0; i < PaginaMarkeringen.Count(); ++i) {
        const TWarningListItem& m = PaginaMarkeringen.GetWaarschuwing(i);
        Waarschuwingen.VoegToe(m.Niveau, m.Tekst, m.TocIndex, {}, m.Kolom, 0, m.LinkTekst);
    }
    BepaalTocNiveaus();
    // Comes last, so that whoever is notified finds the list and the levels complete.
    MeldWaarschuwingen(0, 0);
}

// The place for a descendant to add its own warnings. It is called just after the list has been
// emptied and before the levels are determined.
void THlvHoofdForm::VerzamelWaarschuwingen()
{
}

void THlvHoofdForm::BepaalTocNiveaus()
{
    for (int i = 0; i < Waarschuwingen.Count(); ++i) {
        const TWarningListItem& item = Waarschuwingen.GetWaarschuwing(i);
        TTocRec* rec = GetTocRec(item.TocIndex);
        if (!rec)
            continue;
        int& niveau = item.Kolom != 0 ? rec->Niveau1 : rec->Niveau0;
        // With warnings of level 7 and 8 in column 0 of one entry, Niveau0 becomes 8, whichever
        // comes first. Columns other than 0 all count towards Niveau1.
        niveau = std::max(niveau, static_cast<int>(item.Niveau));
    }
    if (!huidigeSubForm_)
        return;
    // Only the pages of the current form are tested for validity. An invalid page gets 10 in place
    // of whatever its warnings gave, which is above the limit of 6 from which ToonIndicator shows
    // the indicator.
    const int subForm = RegisterIndexVan(huidigeSubForm_);
    for (TTocRec* rec : toc_)
        if (rec->SubFormIndex == subForm && rec->Pagina >= 0 && !huidigeSubForm_->PaginaGeldig(rec->Pagina))
            rec->Niveau0 = 10;
}

std::string THlvHoofdForm::TocWaarschuwingTekst(int kolom)
{
    std::vector<std::string> teksten;
    for (int i = 0; i < Waarschuwingen.Count(); ++i) {
        const TWarningListItem& item = Waarschuwingen.GetWaarschuwing(i);
        if (item.TocIndex == tocIndex_ && item.Kolom == kolom)
            teksten.push_back(item.Tekst);
    }
    return Samen(teksten);
}

void THlvHoofdForm::ToonIndicator()
{
    ToonIndicator(0);
}

void THlvHoofdForm::ToonIndicator(int kolom)
{
    if (!Indicator)
        return;
    // The indicator moves along with the current page form. Changing the parent hides it in Qt,
    // which is why show and raise follow at the end.
    if (QWidget* ouder = huidigeSubForm_ ? huidigeSubForm_->GetIndicatorOuder() : nullptr;
        ouder && Indicator->parentWidget() != ouder)
        Indicator->setParent(ouder);
    const TTocRec* rec = GetTocRec(tocIndex_);
    const int niveau = rec ? (kolom == 1 ? rec->Niveau1 : rec->Niveau0) : 0;
    // Levels below 6 do not show the indicator; the user's own marks start at 6 and so always do.
    // An entry that is not found counts as level 0.
    if (niveau < 6) {
        Indicator->hide();
        return;
    }
    // The level and texts are handed over before the indicator is shown, so it does not appear
    // with those of the previous entry.
    if (OnIndicator)
        OnIndicator(niveau, TocWaarschuwingTekst(kolom));
    Indicator->show();
    Indicator->raise();
}

void THlvHoofdForm::MeldWaarschuwingen(int a, int b)
{
    if (OnWaarschuwingenGewijzigd)
        OnWaarschuwingenGewijzigd(a, b);
}

} // namespace halvorin
