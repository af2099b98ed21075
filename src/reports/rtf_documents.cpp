/*
 * Holds RTF documents as lists of lines and moves them between memory and files. Loading converts
 * highlights to background colours and saving converts them back, so Regels holds the background
 * form. BewaarDocument chooses the path and puts it in Bestand, which the writing step then uses
 * as its target. OpenDocumenten first saves the whole list and only then opens the files that were
 * written. The list owns its documents, so a pointer to one is valid until that document is
 * removed.
 */
#include "reports/rtf_documents.h"

#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/private_folder.h"
#include "foundation/processes.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "reports/document_viewing.h"
#include "reports/rtf_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace halvorin {

namespace {

// The private folder of the program's printouts: saving a document for printing (mode 2) uses it too.
constexpr const char* kAfdrukMap = "Kelvra2022";

// A dot counts only after the last slash: "/a.b/brief.txt" gives "/a.b/brief", while "/a.b/brief"
// stays whole because its dot belongs to the folder.
std::string ZonderExtensie(const std::string& pad)
{
    const std::size_t punt = pad.find_last_of('.');
    const std::size_t slash = pad.find_last_of('/');
    if (punt == std::string::npos || (slash != std::string::npos && punt < slash))
        return pad;
    return pad.substr(0, punt);
}

std::string Bestandsnaam(const std::string& pad)
{
    const std::size_t slash = pad.find_last_of('/');
    return slash == std::string::npos ? pad : pad.substr(slash + 1);
}

// Mode 2: the file in the private folder may still be held by a word processor that shows it; when it
// cannot be replaced the user is told so and nothing changes.
bool BewaarVoorAfdruk(TRTFDocInfo& document)
{
    std::string inhoud;
    for (const std::string& regel : document.Regels)
        (inhoud += CbNaarHighlight(regel)) += "\r\n";
    // Bestand already holds the path in the private folder here; BewaarDocument sets it before the
    // call and puts the old one back on false.
    if (!SchrijfBestandAtomisch(TekstNaarPad(document.Bestand), inhoud)) {
        MessageDialog("Kan bestand " + document.Bestand + " niet aanmaken\romdat dit bestand in gebruik is door een "
                      "teksverwerker\rActiveer deze tekstverwerker en sluit het bestand.",
                      mtInformation, mbOKAlleen, 0);
        return false;
    }
    document.Gewijzigd = false;
    return true;
}

} // namespace

void TRTFDocInfo::SetAlleenLezen(bool flag)
{
    AlleenLezen = flag;
    // Switching read-only on also marks the document as changed; switching it off leaves Gewijzigd
    // as it was.
    if (flag)
        Gewijzigd = true;
    if (Editor)
        Editor->ZetAlleenLezen(flag);
}

bool TRTFDocInfo::LaadBestand(const std::string& pad)
{
    // The old lines go before the file is opened, so a failed load leaves a document without lines
    // and without a path.
    Regels.clear();
    Bestand = pad;
    std::ifstream in(TekstNaarPad(pad), std::ios::binary);
    if (!in.good()) {
        MessageDialog("Bestand \"" + pad + "\" niet gevonden of niet in orde", mtError, mbOKAlleen, 0);
        Bestand.clear();
        Gewijzigd = true;
        return false;
    }
    const std::string inhoud((std::istreambuf_iterator<char>(in)), {});
    for (const std::string& regel : SplitsRegels(inhoud))
        Regels.push_back(HighlightNaarCb(regel));
    Gewijzigd = false;
    if (Editor) {
        TRtfDocumentEditor* editor = Editor;
        // The pointer is cleared before the editor is released, so the document no longer refers
        // to an editor that is going away.
        Editor = nullptr;
        editor->Vrijgeven();
    }
    return true;
}

bool TRTFDocInfo::BewaarBestand()
{
    std::string inhoud;
    for (const std::string& regel : Regels) {
        inhoud += CbNaarHighlight(regel);
        inhoud += "\r\n";
    }
    std::string fout;
    // An empty path fails before any write is tried; fout then stays empty and the message gives
    // no reason.
    if (Bestand.empty() || !SchrijfBestandAtomisch(TekstNaarPad(Bestand), inhoud, &fout)) {
        Gewijzigd = true;
        MessageDialog("Kan bestand " + Bestand + " niet opslaan" + (fout.empty() ? "" : ": " + fout), mtError,
                      mbOKAlleen, 0);
        return false;
    }
    Gewijzigd = false;
    return true;
}

TRTFDocInfo* TWinRtf::Document(int index) const
{
    return index >= 0 && index < Aantal() ? documenten_[static_cast<std::size_t>(index)].get() : nullptr;
}

TRTFDocInfo* TWinRtf::NieuwDocument(const std::string& naam)
{
    documenten_.push_back(std::make_unique<TRTFDocInfo>());
    documenten_.back()->Naam = naam;
    // The vector may move its unique_ptrs as it grows, but the document itself stays at the same
    // address.
    return documenten_.back().get();
}

void TWinRtf::WisDocumenten()
{
    documenten_.clear();
}

bool TWinRtf::OpruimenDocumenten()
{
    // Going backwards, an erase shifts only documents already checked. The test compares i before
    // lowering it, so the unsigned index stops at 0 without wrapping into the loop.
    for (std::size_t i = documenten_.size(); i-- > 0;) {
        const TRTFDocInfo& d = *documenten_[i];
        if (d.Regels.empty() && d.Naam.empty())
            documenten_.erase(documenten_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return !documenten_.empty();
}

bool TWinRtf::VerwijderDocument(const TRTFDocInfo* document)
{
    // Only addresses are compared; the given pointer is not dereferenced, so nullptr simply finds
    // nothing.
    const auto it = std::find_if(documenten_.begin(), documenten_.end(),
                                 [document](const auto& d) { return d.get() == document; });
    if (it == documenten_.end())
        return false;
    documenten_.erase(it);
    return true;
}

bool TWinRtf::BewaarDocument(int modus, TRTFDocInfo& document)
{
    // The extension is always replaced: "/a/brief.txt" is saved as "/a/brief.RTF".
    std::string pad = ZonderExtensie(document.Bestand) + ".RTF";
    namespace fs = std::filesystem;
    // With an error code, exists does not throw; a failed check counts as no existing file.
    std::error_code ec;
    if (modus == 0 && fs::exists(TekstNaarPad(pad), ec)) {
        if (MessageDialog("Editorbestand " + pad + " bestaat al. \r\nOverschrijven?", mtWarning, mbJaNee, 0) != mrYes)
            return false;
    }
    if (modus == 2) {
        std::string fout;
        const std::string map = PriveSubmap(kAfdrukMap, fout);
        // Without a private folder mode 2 throws instead of returning false, which also ends the
        // loop in OpenDocumenten.
        if (map.empty())
            throw std::runtime_error("Fout bij aanmaken tijdelijk opslaggebied af te drukken bestanden:\r\n" + fout);
        pad = map + Bestandsnaam(pad);
        // An earlier mode 2 save left its file read-only, so that attribute is removed before the
        // file is replaced.
        if (fs::exists(TekstNaarPad(pad), ec) && BestandIsAlleenLezen(pad))
            VerwijderBestandsKenmerken(pad, {faReadOnly});
    }
    const std::string oudPad = document.Bestand;
    document.Bestand = pad;
    const bool bewaard = modus == 2 ? BewaarVoorAfdruk(document) : document.BewaarBestand();
    if (!bewaard) {
        document.Bestand = oudPad;
        return false;
    }
    std::string fout;
    if (!WaitForFile(pad, fout, 10)) {
        FoutMelding(fout);
        return false;
    }
    // Set last, because the file must be written and found by WaitForFile first.
    if (modus == 2)
        PlaatsBestandsKenmerken(pad, {faReadOnly});
    return true;
}

bool TWinRtf::OpenDocumenten(int modus)
{
    std::vector<std::string> paden;
    for (const auto& d : documenten_)
        if (BewaarDocument(modus, *d))
            paden.push_back(d->Bestand);
    // Documents that were not saved are left out; with none left there is nothing to open.
    if (paden.empty())
        return false;
    // Each file goes to the desktop's opener as its one argument; no command line is built from the paths.
    bool gestart = true;
    for (const std::string& pad : paden) {
        const int code = OpenMetShell(pad);
        if (code != 0) {
            std::string reden;
            // Codes 2 and 5 keep their own text; another code, such as 3, gets the text of 31. The
            // loop goes on, so one failure does not keep the other files from opening.
            ShellFoutTekst(code == 2 || code == 5 ? code : 31, reden);
            FoutMelding("Fout bij opstarten " + pad + "\r\n" + reden);
            gestart = false;
        }
    }
    return gestart;
}

TWinRtf& WinRtf()
{
    static TWinRtf lijst;
    return lijst;
}

} // namespace halvorin
