// The main window's open document in file mode: opening, saving and saving as through page forms that read
// and write a return file of their own, the question to save, read-only and lock states, the caption, the
// recent list and document lookups, automatic saving and work time; then the page notes with their side file
// and stream form, the page marks and the warning levels. Driven on a real main window under the offscreen
// platform in a temporary home; the file dialogs are answered as a user would.

#include "common/temporary_home.h"
#include "forms/dialog_forms.h"
#include "forms/form_control_utilities.h"
#include "forms/main_window.h"
#include "forms/note_store.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "forms/page_note.h"
#include "forms/house_small_controls.h"
#include "foundation/atomic_file_write.h"
#include "foundation/file_utilities.h"
#include "foundation/path_texts.h"
#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"
#include "foundation/layered_settings.h"
#include "foundation/memory_stream.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "modal_helpers.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace halvorin::test {
namespace {

namespace fs = std::filesystem;

// Exercises a main window in file mode with small test classes for its page forms and database
// lookups. A return file holds nothing but the text of one entry field, so saving and opening are
// checked by comparing file contents. The fixture builds a new window for each test and clears the
// globals HuidigBestand and Gewijzigd, through which tests and window share the document's name
// and changed state. Modal dialogs block their caller, so each answer is set up before the call
// that opens the dialog. Time comes from a clock the fixture sets, counted in days, which is why a
// second is 1/86400.
constexpr double kSeconde = 1.0 / 86400.0;

// Binary mode keeps CR LF as it stands in the file, which the comparisons of the side file depend
// on. A file that can't be opened gives an empty string, so tests where absence matters ask
// fs::exists as well.
std::string LeesBestand(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the content is on disk before the next call reads it.
void SchrijfBestand(const fs::path& pad, const std::string& inhoud)
{
    std::ofstream(pad, std::ios::binary) << inhoud;
}

// A page form with named pages and one entry field. The first page form of the tests keeps the field's
// text in the return file: it reads it in OpenGegevens and writes it in BewaarGegevens.
class DocPagina : public THlvSubForm {
public:
    // With bewaart false the form has pages and a field but leaves the return file alone, so two
    // forms can be registered without both writing the same file.
    DocPagina(QWidget* ouder, std::vector<std::string> paginas, bool bewaart)
        : THlvSubForm(ouder), bewaart_(bewaart)
    {
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 600, 380);
        for (const auto& naam : paginas) {
            TPage* pagina = nb->VoegPaginaToe(naam);
            auto* label = new QLabel(NaarQString(naam) + QStringLiteral(":"), pagina);
            label->setGeometry(12, 14, 90, 22);
            // Only the first page gets the entry field; later pages carry just their label.
            if (!veld) {
                veld = new QLineEdit(pagina);
                veld->setGeometry(110, 12, 260, 24);
            }
        }
    }
    void OpenGegevens() override
    {
        if (!bewaart_)
            return;
        // HuidigBestand holds the path without extension, so it is added here. It must stay equal
        // to pc_Extensie in DocHoofdForm, or the form and the window would work on different
        // files.
        const std::string inhoud = LeesBestand(TekstNaarPad(HuidigBestand + ".V22A"));
        // The content "stuk" plays the unreadable file: the exception leaves OpenGegevens before
        // the field is touched, and its text turns up in the window's message.
        if (inhoud == "stuk")
            throw EOpenFout("Onleesbaar bestand");
        veld->setText(NaarQString(inhoud));
    }
    void BewaarGegevens() override
    {
        if (!bewaart_)
            return;
        std::string reden;
        // A failed write is turned into an exception with the writer's reason; this is how the
        // window learns that saving failed, reports it and keeps the document marked as changed.
        if (!SchrijfBestandAtomisch(TekstNaarPad(HuidigBestand + ".V22A"), VanQString(veld->text()), &reden))
            throw std::runtime_error(reden);
        ++bewaard;
    }
    void InitGegevens() override
    {
        if (veld)
            veld->clear();
    }
    // A test can declare one page invalid by its index; -1 matches no page. The marks test sets 2,
    // which is Balans in the first form.
    bool PaginaGeldig(int index) override { return THlvSubForm::PaginaGeldig(index) && index != ongeldig; }

    QLineEdit* veld = nullptr;
    int bewaard = 0;
    int ongeldig = -1;

private:
    bool bewaart_;
};

class DocHoofdForm : public THlvHoofdForm {
public:
    // These values return in what the tests expect: pc_Naam and pc_Versienummer form the start of
    // the caption, pc_Sectie is the ini section the tests read, and pc_Extensie is the extension
    // the file dialogs insist on.
    void InitIniConst() override
    {
        Toepassing = "Kelvra2022";
        THlvHoofdForm::InitIniConst();
        THalvorinINI& ini = Inibestand();
        ini.pc_Sectie = "Kelvra2022";
        ini.pc_Naam = "Halvorin Kelvra 2022";
        ini.pc_Extensie = "V22A";
        ini.pc_Omschrijving = "Aangiften Kelvra2022";
        ini.pc_Versienummer = "22.1.0";
    }
    // False selects file mode, so a document is a path and its data pass through OpenGegevens and
    // BewaarGegevens of the page forms.
    bool BepaalDatabaseMode() override { return false; }
    void RegistreerSubForms() override
    {
        // The order of registration fixes the indexes used with P(): 0 is Algemeen, 1 is
        // Fiscale_eenheid. Form and page names also serve as keys in the side file, the marks and
        // the note titles, so renaming one breaks those tests.
        RegistreerSubForm("Algemeen", [](QWidget* o) {
            return new DocPagina(o, {"Gegevens", "Winst", "Balans"}, true);
        });
        RegistreerSubForm("Fiscale_eenheid", [](QWidget* o) {
            return new DocPagina(o, {"Leden"}, false);
        });
    }
    bool BestandsToegang(const std::string& bestand) override
    {
        // Each request is recorded, refused ones too, with the folder stripped but an extension
        // kept if the caller gave one. The comparison with bezet is therefore exact: an entry
        // "bezet" doesn't refuse "bezet.V22A".
        toegang.push_back(StripPath(bestand));
        return bezet.count(StripPath(bestand)) == 0;
    }
    void BestandVrijgeven(const std::string& bestand) override
    {
        // An unnamed document has no lock to give back, so an empty name isn't recorded and the
        // expected lists hold real releases only.
        if (!bestand.empty())
            vrijgegeven.push_back(StripPath(bestand));
    }
    // As the database main form does: the recent list keeps documents that exist.
    bool DocumentBestaat(int id) override { return NotitieOpslag().BestaatDocument(id, false); }
    // The cast is unchecked and holds because both registered factories make a DocPagina. A form
    // of another type would need its own accessor; an index beyond the list throws from at().
    DocPagina* P(int i) const { return static_cast<DocPagina*>(SubForms().at(static_cast<std::size_t>(i))); }

    // Names that BestandsToegang refuses, as if another user had them open.
    std::set<std::string> bezet;
    std::vector<std::string> toegang;
    std::vector<std::string> vrijgegeven;
};

// The office database's lookups of these tests: one client with fiscal number 123456789 and two return
// documents, one without a reference (id 41) and one with reference "0" (id 42); documents 1234 and 41, 42
// exist.
class Kantoor : public TNotitieOpslag {
public:
    bool BestaatDocument(std::int64_t id, bool) override { return id == 1234 || id == 41 || id == 42; }
    // The tax kind is recorded along with the number, as in "123456789/4", so a test can check
    // both arguments of a lookup. The answer 7 is the client id that ZoekDocumentOpKenmerk
    // demands; 0 means not found.
    std::int32_t ZoekKlantIDOpFiNummer(const std::string& nummer, std::int32_t middel) override
    {
        gezocht.push_back(nummer + "/" + std::to_string(middel));
        return nummer == "123456789" ? 7 : 0;
    }
    std::int32_t ZoekDocumentOpKenmerk(std::int32_t klant, const std::string& soort, const std::string& kenmerk) override
    {
        if (klant != 7 || soort != "Kelvra2022")
            return 0;
        // An empty reference and the reference "0" are different documents, so a caller that mixes
        // up the two gets 41 where 42 is expected.
        return kenmerk.empty() ? 41 : kenmerk == "0" ? 42 : 0;
    }
    std::vector<std::string> gezocht;
};

// Answers the next file dialogs in turn: each name is chosen and accepted, an empty
// name cancels. The answer for the next dialog is set up only once the current one has been answered, so a slow
// dialog never receives two answers.
void KiesInDialogen(std::vector<QString> paden)
{
    // Ends the chain: each answered dialog calls this function again with one name fewer.
    if (paden.empty())
        return;
    // The list is captured by value because the handler runs later, from the dialog's event loop,
    // when this call has long returned.
    BijModaalVenster([paden](QWidget* w) {
        auto* dialoog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(nullptr, dialoog);
        const QString pad = paden.front();
        if (pad.isEmpty()) {
            dialoog->reject();
        } else {
            // selectFile leaves the name field alone while it has the focus, which it may or may not have yet.
            if (auto* veld = dialoog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                veld->clearFocus();
            dialoog->selectFile(pad);
            // QFileDialog keeps accept protected, so it is called by name through the meta-object.
            // Queuing it lets this handler finish before the dialog closes.
            QMetaObject::invokeMethod(dialoog, "accept", Qt::QueuedConnection);
        }
        // Queued behind the accept above, so the answer for the next dialog is registered only
        // after this one has been dealt with.
        std::vector<QString> rest(paden.begin() + 1, paden.end());
        QMetaObject::invokeMethod(
            qApp, [rest = std::move(rest)] { KiesInDialogen(rest); }, Qt::QueuedConnection);
    });
}

void KiesInDialoog(const QString& pad)
{
    KiesInDialogen({pad});
}

class OpenDocument : public ::testing::Test {
protected:
    // Kantoor is declared before vorigeOpslag_ and so already exists when its address is
    // installed. The previous store is put back in the destructor, before kantoor goes; keep this
    // declaration order.
    OpenDocument() : vorigeOpslag_(InstalleerNotitieOpslag(&kantoor)) {}
    ~OpenDocument() override { InstalleerNotitieOpslag(vorigeOpslag_); }

    void SetUp() override
    {
        StartFormsEenheid();
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
        // The help folder beside the program, so that the start asks nothing about help.
        fs::create_directories(home.Program() / "Kelvra2022.chm");

        // Hooks, clock, program parameters and the two document globals outlive a window, so they
        // are reset before the new one is made; otherwise the start could see what an earlier test
        // left behind.
        HoofdVensterKoppelingen() = {};
        ZetHoofdFormKlok([this] { return nu; });
        ZetProgrammaParameters({});
        HuidigBestand.clear();
        Gewijzigd = false;
        map = home.Root() / "aangiften";
        fs::create_directories(map);
        hoofd = MaakHoofdForm<DocHoofdForm>();
        hoofd->resize(820, 520);
        // Messages from the start are dropped, so tests can compare the whole list of messages
        // with what their own steps cause.
        rec->Wis();
    }
    void TearDown() override
    {
        // Tests may end with a pending change. Clearing the flag first lets the window go without
        // unsaved work and hands the next test a clean global.
        Gewijzigd = false;
        // The window goes before the clock and the forms unit it works with. The clock captures
        // this fixture, so it too must be taken away before the fixture ends.
        hoofd.reset();
        HoofdVensterKoppelingen() = {};
        ZetHoofdFormKlok({});
        EindeFormsEenheid();
    }

    // An empty name gives the folder with its closing separator, because joining a path with an
    // empty part adds one. That is the form in which DirDitJaar is expected.
    std::string Pad(const std::string& naam) const { return PadNaarTekst(map / naam); }
    // A return file with the field's text.
    std::string Aangifte(const std::string& naam, const std::string& inhoud)
    {
        // Writes the file with its extension but returns the path without it, which is how
        // HuidigBestand names the same document.
        SchrijfBestand(map / (naam + ".V22A"), inhoud);
        return Pad(naam);
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> teksten;
        for (const auto& m : rec->Meldingen())
            teksten.push_back(m.tekst);
        return teksten;
    }
    std::string Titel() { return VanQString(hoofd->windowTitle()); }
    // Setting the field from code doesn't mark the document, so the flag is raised by hand. This
    // also works on a read-only form, which lets a test try to save a change the user couldn't
    // have typed.
    void Typ(const std::string& tekst)
    {
        hoofd->P(0)->veld->setText(NaarQString(tekst));
        Gewijzigd = true;
    }

    Kantoor kantoor;
    TNotitieOpslag* vorigeOpslag_;
    halvorin::testing::TemporaryHome home;
    ScopedRecordingInteraction rec;
    // Days with the time as fraction, so .5 is noon. Tests move the window's clock by changing
    // this number, as the clock function reads it on each call.
    double nu = 46000.5;
    fs::path map;
    std::unique_ptr<DocHoofdForm> hoofd;
};

// ---- Opening and saving.

TEST_F(OpenDocument, OpenSaveAndSaveAsWorkThroughThePageForms)
{
    const std::string klant = Aangifte("klant", "Bakkerij De Korf BV");
    // Opened with the extension, while HuidigBestand afterwards lacks it: names from a dialog and
    // names kept by the program lead to the same document.
    ASSERT_TRUE(hoofd->OpenBestand(klant + ".V22A"));
    EXPECT_EQ(HuidigBestand, klant);
    EXPECT_EQ(DirDitJaar, Pad(""));
    EXPECT_EQ(hoofd->P(0)->veld->text(), QStringLiteral("Bakkerij De Korf BV"));
    EXPECT_EQ(Titel(), "Halvorin Kelvra 2022 22.1.0  " + klant);
    EXPECT_FALSE(Gewijzigd);
    EXPECT_EQ(hoofd->RecenteBestanden, std::vector<std::string>{""});  // a file has no document id: no entry

    Typ("Bakkerij De Korf B.V.");
    ASSERT_TRUE(hoofd->Opslaan());
    EXPECT_FALSE(Gewijzigd);
    EXPECT_EQ(LeesBestand(map / "klant.V22A"), "Bakkerij De Korf B.V.");
    EXPECT_TRUE(Meldingen().empty());

    Typ("Kopie");
    // Set up before OpslaanAls, which doesn't return until the file dialog is answered.
    KiesInDialoog(NaarQString(Pad("kopie.V22A")));
    ASSERT_TRUE(hoofd->OpslaanAls());
    EXPECT_EQ(HuidigBestand, Pad("kopie"));
    EXPECT_EQ(LeesBestand(map / "kopie.V22A"), "Kopie");
    // Save as writes the new file only; the text last saved under the old name stays.
    EXPECT_EQ(LeesBestand(map / "klant.V22A"), "Bakkerij De Korf B.V.");
    EXPECT_FALSE(Gewijzigd);
    EXPECT_EQ(hoofd->vrijgegeven.back(), "klant");  // the old name's lock is released
    EXPECT_EQ(Titel(), "Halvorin Kelvra 2022 22.1.0  " + Pad("kopie"));
    const THalvorinINI& ini = hoofd->Inibestand();
    // A separate TIniFile on the same file name shows that the new name was written away and isn't
    // just held by the window.
    EXPECT_EQ(TIniFile(ini.FileName()).ReadString("Kelvra2022", "Huidige_Bestand", ""), Pad("kopie"));

    // A new document empties the page forms and the caption names none.
    ASSERT_TRUE(hoofd->NieuwDocument());
    EXPECT_EQ(HuidigBestand, "");
    EXPECT_EQ(hoofd->P(0)->veld->text(), QString());
    EXPECT_EQ(Titel(), "Halvorin Kelvra 2022 22.1.0  (naamloos)");
}

TEST_F(OpenDocument, NameChecks)
{
    // Dots are forbidden in the name itself, not in the folders before it: "a.b" is refused,
    // "map.x/naam" passes.
    const struct {
        std::string naam;
        bool goed;
        std::string melding;
    } gevallen[] = {
        {"", false, "U heeft geen bestandsnaam opgegeven"},
        {"a.b", false, "U kunt geen punten in de bestandsnaam gebruiken"},
        {"/data/map.x/naam", true, ""},
        {"map.x/naam", true, ""},
        {"klant", true, ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        rec->Wis();
        EXPECT_EQ(hoofd->ControleerBestandsnaam(g.naam), g.goed);
        EXPECT_EQ(Meldingen(), g.melding.empty() ? std::vector<std::string>{} : std::vector<std::string>{g.melding});
    }
    // The document's own extension is removed whatever its case; another one, such as .V21A, is
    // left as part of the name.
    EXPECT_EQ(hoofd->ZonderExtensie("klant.v22a"), "klant");
    EXPECT_EQ(hoofd->ZonderExtensie("klant.V21A"), "klant.V21A");
}

TEST_F(OpenDocument, AReadOnlyFileOpensReadOnlyAndAMissingFileIsNamed)
{
    const std::string klant = Aangifte("klant", "Inhoud");
    const std::string bestand = klant + ".V22A";
    ASSERT_EQ(chmod(bestand.c_str(), 0444), 0);
    ASSERT_TRUE(hoofd->OpenBestand(klant));
    EXPECT_EQ(Meldingen(), std::vector<std::string>{bestand + "\r\nDit is een alleen-lezen bestand.\r\n"
                                                             "Veranderingen die u maakt kunnen niet worden opgeslagen. "});
    EXPECT_TRUE(hoofd->AlleenLezen());
    EXPECT_TRUE(hoofd->P(0)->IsAlleenLezen());
    EXPECT_EQ(Titel(), "Halvorin Kelvra 2022 22.1.0  " + klant + " (Vergrendeld)");

    // Nothing is written over a read-only file.
    rec->Wis();
    // The flag is raised past the read-only state, so the refusal below comes from Opslaan itself
    // and not from a lack of changes.
    Typ("Anders");
    EXPECT_FALSE(hoofd->Opslaan());
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Dit is een alleen-lezen bestand en kan niet worden opgeslagen"});
    EXPECT_EQ(LeesBestand(bestand), "Inhoud");
    // The rejected change is dropped so that the next open starts from an unchanged document.
    Gewijzigd = false;

    rec->Wis();
    // The failed open also ends the earlier document: its name is gone and the read-only state it
    // brought is lifted, so neither sticks to the empty window.
    EXPECT_FALSE(hoofd->OpenBestand(Pad("weg")));
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Bestand " + Pad("weg.V22A") + " niet gevonden"});
    EXPECT_EQ(HuidigBestand, "");
    EXPECT_FALSE(hoofd->AlleenLezen());
}

TEST_F(OpenDocument, AFileThePageFormsCannotReadLeavesNoHalfOpenDocument)
{
    // This content makes DocPagina throw while opening, after the window has claimed the file. The
    // claim must therefore be given back, which the last expectation checks.
    const std::string klant = Aangifte("klant", "stuk");
    EXPECT_FALSE(hoofd->OpenBestand(klant));
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0], "Fout bij openen van " + klant + ".V22A\n\rOnleesbaar bestand\n\r"
                                  "Let op: Gegevens kunnen onjuist zijn.");
    EXPECT_EQ(HuidigBestand, "");
    EXPECT_EQ(hoofd->vrijgegeven, std::vector<std::string>{"klant"});
}

TEST_F(OpenDocument, TheOpenDialogInsistsOnTheExtension)
{
    // The file exists, so the file dialog itself has no objection and the refusal must come from
    // the window's check of the extension. The dialog then returns and takes the second name.
    SchrijfBestand(map / "lijst.txt", "x");
    const std::string klant = Aangifte("klant", "Uit de dialoog");
    KiesInDialogen({NaarQString(Pad("lijst.txt")), NaarQString(klant + ".V22A")});
    ASSERT_TRUE(hoofd->OpenenDialoog());
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Bestandsnaam moet eindigen op '.V22A'"});
    EXPECT_EQ(rec->Meldingen()[0].helpContext, 205);
    EXPECT_EQ(HuidigBestand, klant);
    EXPECT_EQ(hoofd->P(0)->veld->text(), QStringLiteral("Uit de dialoog"));

    // A cancel claims the open document again.
    hoofd->toegang.clear();
    KiesInDialoog({});
    EXPECT_FALSE(hoofd->OpenenDialoog());
    EXPECT_EQ(hoofd->toegang, std::vector<std::string>{"klant.V22A"});
}

// ---- The question to save.

TEST_F(OpenDocument, AskToSaveAnswersByTheUsersChoice)
{
    const std::string klant = Aangifte("klant", "Oud");
    ASSERT_TRUE(hoofd->OpenBestand(klant));
    const std::string vraag = "Halvorin Kelvra 2022 : U heeft gegevens gewijzigd\n\rmaar het bestand nog niet "
                              "opgeslagen.\n\rWilt u het bestand opslaan?";

    Typ("Nieuw");
    // Cancel has to leave everything as it was: the change is still pending and no lock is given
    // back. Yes and No both answer true; Yes writes the file and releases the lock, No drops the
    // change and leaves the file alone.
    rec->ZetAntwoord(mrCancel);
    EXPECT_FALSE(hoofd->VraagOpslaan());
    ASSERT_EQ(rec->Meldingen().size(), 1u);
    EXPECT_EQ(rec->Meldingen()[0].tekst, vraag);
    EXPECT_EQ(rec->Meldingen()[0].knoppen, mbJaNeeAnnuleren);
    EXPECT_EQ(rec->Meldingen()[0].helpContext, 205);
    EXPECT_TRUE(Gewijzigd);
    EXPECT_TRUE(hoofd->vrijgegeven.empty());

    rec->ZetAntwoord(mrYes);
    EXPECT_TRUE(hoofd->VraagOpslaan());
    EXPECT_EQ(LeesBestand(map / "klant.V22A"), "Nieuw");
    EXPECT_EQ(hoofd->vrijgegeven, std::vector<std::string>{"klant"});

    Typ("Weggooien");
    rec->ZetAntwoord(mrNo);
    EXPECT_TRUE(hoofd->VraagOpslaan());
    EXPECT_FALSE(Gewijzigd);
    EXPECT_EQ(LeesBestand(map / "klant.V22A"), "Nieuw");

    // With automatic saving on, a changed document is saved without a question.
    rec->Wis();
    hoofd->AutoOpslaanAan = true;
    Typ("Automatisch");
    // The empty message list is the point here: the same call that asked before now saves
    // silently.
    EXPECT_TRUE(hoofd->VraagOpslaan());
    EXPECT_TRUE(Meldingen().empty());
    EXPECT_EQ(LeesBestand(map / "klant.V22A"), "Automatisch");

    // An open dialog chain: a beep and no.
    Typ("Keten");
    auto* keten = new THlvDlgForm(hoofd.get());
    // While a dialog is registered as active, VraagOpslaan refuses even with automatic saving on,
    // so the text "Keten" never reaches the file.
    hoofd->ZetActieveDialoog(keten);
    EXPECT_FALSE(hoofd->VraagOpslaan());
    EXPECT_EQ(LeesBestand(map / "klant.V22A"), "Automatisch");
    // The window must let go of the dialog before it is deleted, or it would hold a pointer to
    // freed memory.
    hoofd->ZetActieveDialoog(nullptr);
    delete keten;
}

TEST_F(OpenDocument, ACancelledSaveAsWithAutomaticSavingKeepsTheDocumentOpenAndChanged)
{
    // Regression: cancelling "save as" for an unnamed changed document closed it unsaved.
    hoofd->AutoOpslaanAan = true;
    hoofd->show();
    Typ("Nog nergens bewaard");
    // An empty name cancels the save-as dialog that closing opens for this unnamed document. The
    // cancel has to travel back through the save to close(), which then refuses.
    KiesInDialoog({});
    EXPECT_FALSE(hoofd->close());
    EXPECT_TRUE(hoofd->isVisible());
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(hoofd->P(0)->veld->text(), QStringLiteral("Nog nergens bewaard"));
    EXPECT_EQ(HuidigBestand, "");

    // Closing asks again; now a name is given and the window closes.
    KiesInDialoog(NaarQString(Pad("eerste.V22A")));
    EXPECT_TRUE(hoofd->close());
    EXPECT_EQ(LeesBestand(map / "eerste.V22A"), "Nog nergens bewaard");
}

TEST_F(OpenDocument, SaveAsUnderATakenNameAsksAgainAndAFailedSaveRestoresTheOldName)
{
    const std::string klant = Aangifte("klant", "Oud");
    ASSERT_TRUE(hoofd->OpenBestand(klant));
    // Written without extension, as OpslaanAls asks for access before adding it. The refused name
    // brings the dialog back for the second answer, and no file may appear under the first.
    hoofd->bezet = {"bezet"};
    Typ("Nieuw");
    KiesInDialogen({NaarQString(Pad("bezet.V22A")), NaarQString(Pad("vrij.V22A"))});
    ASSERT_TRUE(hoofd->OpslaanAls());
    EXPECT_FALSE(fs::exists(map / "bezet.V22A"));
    EXPECT_EQ(LeesBestand(map / "vrij.V22A"), "Nieuw");
    EXPECT_EQ(HuidigBestand, Pad("vrij"));

    // A folder that does not exist: the write fails, the old name and lock come back, the new lock goes.
    hoofd->vrijgegeven.clear();
    Typ("Mislukt");
    // The folder "weg" doesn't exist, so BewaarGegevens throws. The empty second answer cancels
    // the dialog that follows the failure.
    KiesInDialogen({NaarQString(Pad("weg/nieuw.V22A")), QString()});
    EXPECT_FALSE(hoofd->OpslaanAls());
    ASSERT_EQ(Meldingen().size(), 1u);
    // rfind with position 0 tests for a beginning; what comes after it is the writer's reason,
    // which is not fixed here.
    EXPECT_EQ(Meldingen()[0].rfind("Fout bij het opslaan van " + Pad("weg/nieuw") + "\n\r", 0), 0u);
    EXPECT_EQ(HuidigBestand, Pad("vrij"));
    EXPECT_EQ(DirDitJaar, Pad(""));
    // Only the lock of the failed name is released. A release of "vrij" would leave the still open
    // document unprotected.
    EXPECT_EQ(hoofd->vrijgegeven, std::vector<std::string>{"nieuw"});
    EXPECT_TRUE(Gewijzigd);
}

// ---- Caption, locks, recent list and lookups.

TEST_F(OpenDocument, CaptionSuffixesFollowTheLockState)
{
    const std::string klant = Aangifte("klant", "x");
    ASSERT_TRUE(hoofd->OpenBestand(klant));
    const std::string basis = "Halvorin Kelvra 2022 22.1.0  " + klant;
    // The status alone doesn't show in the caption; it chooses the suffix once the document is
    // read-only. Each round therefore checks both states, with the status set before
    // ZetAlleenLezen rebuilds the caption.
    const std::pair<int, std::string> gevallen[] = {{0, " (Vergrendeld)"}, {1, " (Uitgenomen)"}, {2, " (In gebruik)"}};
    for (const auto& [status, achtervoegsel] : gevallen) {
        hoofd->Vergrendelstatus = static_cast<std::uint8_t>(status);
        hoofd->ZetAlleenLezen(false);
        EXPECT_EQ(Titel(), basis);
        hoofd->ZetAlleenLezen(true);
        EXPECT_EQ(Titel(), basis + achtervoegsel);
    }
}

TEST_F(OpenDocument, LockAndUnlockSetAndClearReadOnlyInFileMode)
{
    const std::string klant = Aangifte("klant", "Oud");
    ASSERT_TRUE(hoofd->OpenBestand(klant));
    std::vector<bool> meldingen;
    hoofd->OnAlleenLezen = [&](bool w) { meldingen.push_back(w); };
    Typ("Vergrendeld bewaard");
    // Locking saves the pending text first and then makes the file read-only; the other way round
    // the save would be refused.
    ASSERT_TRUE(hoofd->Vergrendel());
    EXPECT_TRUE(hoofd->AlleenLezen());
    EXPECT_TRUE(BestandIsAlleenLezen(klant + ".V22A"));
    EXPECT_EQ(LeesBestand(map / "klant.V22A"), "Vergrendeld bewaard");
    // The refused second call must not notify either: the list at the end holds exactly one true
    // and one false.
    EXPECT_FALSE(hoofd->Vergrendel());  // already read-only

    ASSERT_TRUE(hoofd->Ontgrendel());
    EXPECT_FALSE(hoofd->AlleenLezen());
    EXPECT_FALSE(BestandIsAlleenLezen(klant + ".V22A"));
    EXPECT_EQ(hoofd->P(0)->veld->text(), QStringLiteral("Vergrendeld bewaard"));
    EXPECT_TRUE(Meldingen().empty());
    EXPECT_EQ(meldingen, (std::vector<bool>{true, false}));
}

TEST_F(OpenDocument, DocumentIdsFromTexts)
{
    const struct {
        std::string tekst;
        bool gevonden;
        int id;
    } gevallen[] = {
        {"klant/d1234", true, 1234},
        {"/d1234", true, 1234},
        {"/d0", false, 0},
        {"/d-5", false, 0},
        {"/d99", false, 99},                // no such document
        {"/d123456789012", false, 0},       // outside the id range: never its low 32 bits
        {"/d4294968530", false, 0},         // low 32 bits would be 1234
        {"/f123456789", true, 41},          // no reference: the document without one
        {"/f1234567890", true, 42},         // the tenth digit starts the reference
        {"x /f123456789ander", false, 0},
        {"/f999999999", false, 0},
        {"klant", false, 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        // Starts at -1 so that a failed lookup is seen to set the id too. It gives 0 for a text
        // without a usable id, but "/d99" gives the parsed 99 with false, since only the document
        // is missing.
        int id = -1;
        EXPECT_EQ(hoofd->HaalDocID(g.tekst, id), g.gevonden);
        EXPECT_EQ(id, g.id);
    }
    // The first nine digits after "/f" are the client's number. The 4 is the tax kind that
    // HaalDocID passes to the lookup.
    EXPECT_EQ(kantoor.gezocht.front(), "123456789/4");
}

TEST_F(OpenDocument, TheRecentListKeepsEntryZeroAndEachIdOnce)
{
    // Entry 0 stays also when it is empty; entries of documents that are gone or without an id go.
    hoofd->RecenteBestanden = {"", "a/d41", "b/d99", "c", "d/d42", "e/d41"};
    std::vector<std::string> gemeld;
    hoofd->OnRecenteBestanden = [&](const std::vector<std::string>& lijst) { gemeld = lijst; };
    // Drops "b/d99", whose document is gone, and "c", which has no id. Both entries with id 41
    // stay, because doubles are removed only when a document is registered.
    hoofd->WijzigBestandsMenu();
    EXPECT_EQ(hoofd->RecenteBestanden, (std::vector<std::string>{"", "a/d41", "d/d42", "e/d41"}));
    EXPECT_EQ(gemeld, hoofd->RecenteBestanden);

    // The open document's entry takes the empty entry 0, and an id appears only once.
    hoofd->ZetDocumentID(42);
    HuidigBestand = "/data/Bakkerij";
    // "Bakkerij/d42" fills the empty entry 0, the older "d/d42" goes as the same id, and "e/d41"
    // goes as the second 41. Registering 41 next puts it in front, removes "a/d41" and moves 42 to
    // entry 1.
    hoofd->RegistreerHuidigBestand();
    EXPECT_EQ(hoofd->RecenteBestanden, (std::vector<std::string>{"Bakkerij/d42", "a/d41"}));
    hoofd->ZetDocumentID(41);
    hoofd->RegistreerHuidigBestand();
    EXPECT_EQ(hoofd->RecenteBestanden, (std::vector<std::string>{"Bakkerij/d41", "Bakkerij/d42"}));
    TIniFile ini(hoofd->Inibestand().FileName());
    EXPECT_EQ(ini.ReadString("Kelvra2022", "Bestandsnaam0", ""), "Bakkerij/d41");
    EXPECT_EQ(ini.ReadString("Kelvra2022", "Bestandsnaam1", ""), "Bakkerij/d42");
    // The default "<geen>" would come back if the key were missing. An empty text shows that the
    // places behind the list are written empty, so older entries can't return at the next start.
    EXPECT_EQ(ini.ReadString("Kelvra2022", "Bestandsnaam2", "<geen>"), "");
    EXPECT_EQ(ini.ReadInteger("Kelvra2022", "Huidig_DocumentID", 0), 41);

    // The list read back at the next start holds the entries whose documents exist.
    hoofd->RecenteBestanden.clear();
    // An entry of a document that no longer exists, put in the ini file behind the window's back;
    // reading the list has to leave it out.
    ini.WriteString("Kelvra2022", "Bestandsnaam2", "weg/d99");
    hoofd->HaalBestandsNamen();
    EXPECT_EQ(hoofd->RecenteBestanden, (std::vector<std::string>{"Bakkerij/d41", "Bakkerij/d42"}));
}

// ---- Automatic saving and work time.

TEST_F(OpenDocument, AutomaticSavingSavesOnlyAChangedOpenFileAndLeavesTheTimerAsItWas)
{
    const std::string klant = Aangifte("klant", "Oud");
    ASSERT_TRUE(hoofd->OpenBestand(klant));
    QTimer* timer = hoofd->AutoOpslagTimer();
    ASSERT_TRUE(timer->isActive());

    hoofd->AutoOpslaanAan = true;
    Typ("Getikt");
    // Sent as the message the window handles for automatic saving, so its event handling is
    // covered too and not just the call to AutomatischOpslaan. Qt deletes the posted event after
    // delivery.
    QCoreApplication::postEvent(hoofd.get(), new TVensterBericht(WM_AUTOOPSLAAN, 0, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(LeesBestand(map / "klant.V22A"), "Getikt");
    EXPECT_FALSE(Gewijzigd);
    EXPECT_TRUE(timer->isActive());

    // Three states that each forbid automatic saving by themselves. Every round switches one on
    // with a change pending, and off again, so that the next round tests its own state alone.
    const std::function<void(bool)> zet[] = {
        [&](bool aan) { hoofd->ZetAlleenLezen(aan); },
        [&](bool aan) { hoofd->Batchverwerking = aan; },
        [&](bool aan) { hoofd->StilleBatch = aan; },
    };
    for (const auto& z : zet) {
        Typ("Niet bewaren");
        z(true);
        EXPECT_FALSE(hoofd->AutomatischOpslaan());
        z(false);
        EXPECT_EQ(LeesBestand(map / "klant.V22A"), "Getikt");
        EXPECT_TRUE(timer->isActive());
    }
    hoofd->AutoOpslaanAan = false;
    EXPECT_FALSE(hoofd->AutomatischOpslaan());
    EXPECT_TRUE(timer->isActive());
    Gewijzigd = false;

    // A failing save is reported and the timer runs on.
    hoofd->AutoOpslaanAan = true;
    // Points the open document at a folder that doesn't exist, so the write in BewaarGegevens
    // fails without any dialog being involved.
    HuidigBestand = Pad("weg/klant");
    Typ("Geen map");
    EXPECT_FALSE(hoofd->AutomatischOpslaan());
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0].rfind("Fout bij het opslaan van " + Pad("weg/klant") + "\n\r", 0), 0u);
    EXPECT_TRUE(timer->isActive());
    Gewijzigd = false;
}

TEST_F(OpenDocument, WorkTimeIsBookedAfterAKeyAndNotAcrossAMonthOrABackwardClock)
{
    int besteed = 0;
    BestedeTijd = &besteed;
    // The window adds its time through this global pointer to a local variable. The destructor
    // clears it on every way out of the test, before the variable is gone.
    struct Terug {
        ~Terug() { BestedeTijd = nullptr; }
    } terug;
    hoofd->show();
    nu = 46000.5;  // 9 December 2025, noon
    // The first booking only sets the point from which time is counted.
    hoofd->BoekWerktijd();
    EXPECT_EQ(besteed, 0);

    // Shift counts as activity without typing anything into the window.
    const auto toets = [&] { QTest::keyClick(hoofd.get(), Qt::Key_Shift); };
    toets();
    nu += 90 * kSeconde;
    hoofd->BoekWerktijd();
    // Time is kept in milliseconds: 90 seconds give 90000.
    EXPECT_EQ(besteed, 90000);

    nu += 60 * kSeconde;  // no key since the last booking
    // Without a key nothing is booked, but the starting point isn't moved either. The next booking
    // after a key therefore covers 60 + 30 seconds and brings the total to 180000.
    hoofd->BoekWerktijd();
    EXPECT_EQ(besteed, 90000);

    toets();
    nu += 30 * kSeconde;
    hoofd->BoekWerktijd();
    EXPECT_EQ(besteed, 180000);  // from the last booking on, also over the time without a key

    toets();
    // A key was pressed, so only the change of month holds this booking back.
    nu = 46023.25;  // 1 January 2026: another month
    hoofd->BoekWerktijd();
    EXPECT_EQ(besteed, 180000);

    toets();
    // The clock now stands an hour before the last booking; the negative span must not lower the
    // total.
    nu -= 3600 * kSeconde;  // the clock set back
    hoofd->BoekWerktijd();
    EXPECT_EQ(besteed, 180000);
}

// ---- Notes.

class DocumentNotities : public OpenDocument {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it makes the window that the label gets as parent.
        // The window then owns the label and deletes it.
        OpenDocument::SetUp();
        marker = new QLabel(QStringLiteral("Notitie"), hoofd.get());
        // Notes are switched on by the presence of this control: without it the side file is
        // neither read nor written.
        hoofd->NotitieControl = marker;
    }
    QLabel* marker = nullptr;
};

TEST_F(DocumentNotities, TheSideFileHoldsTheBlocksAndKeepsBlocksOfUnknownPageForms)
{
    const std::string klant = Aangifte("klant", "x");
    // A line with just a form feed closes a block; before it stand the form's name, the page's
    // name and the note's lines.
    const std::string ff = "\f";
    SchrijfBestand(map / "klant.X22Q",
                   "Oud_formulier\r\nBijlage\r\nBewaar mij\r\n" + ff + "\r\n"
                   "Algemeen\r\nWinst\r\nNakijken\r\nmet de klant\r\n" + ff + "\r\n"
                   "Algemeen\r\nVerdwenen pagina\r\nWeg ermee\r\n" + ff + "\r\n"
                   "Fiscale_eenheid\r\n0\r\nOudere vorm\r\n" + ff + "\r\n"
                   "Algemeen\r\nBalans\r\nZonder einde\r\n");
    // The five blocks each take another way: an unknown form is kept as loose lines with its form
    // feed, a known page gets its note, an unknown page of a known form is dropped, a page given
    // as index 0 becomes the first page, and a last block without form feed still counts.
    ASSERT_TRUE(hoofd->OpenBestand(klant));
    EXPECT_EQ(*hoofd->P(0)->PaginaNotitie("Winst"), (std::vector<std::string>{"Nakijken", "met de klant"}));
    EXPECT_EQ(*hoofd->P(0)->PaginaNotitie("Balans"), std::vector<std::string>{"Zonder einde"});
    EXPECT_EQ(*hoofd->P(1)->PaginaNotitie("Leden"), std::vector<std::string>{"Oudere vorm"});
    EXPECT_EQ(hoofd->LosseNotities, (std::vector<std::string>{"Oud_formulier", "Bijlage", "Bewaar mij", ff}));
    std::vector<std::string> notities;
    ASSERT_TRUE(hoofd->GetNotities("Algemeen", "Winst", notities));
    EXPECT_EQ(notities.size(), 2u);
    EXPECT_FALSE(hoofd->GetNotities("Onbekend", "Winst", notities));

    Typ("y");
    ASSERT_TRUE(hoofd->Opslaan());
    // Written in the order of forms and pages, with the loose blocks behind them. The index 0 has
    // become the name "Leden" and the last block has gained its form feed.
    EXPECT_EQ(LeesBestand(map / "klant.X22Q"),
              "Algemeen\r\nWinst\r\nNakijken\r\nmet de klant\r\n" + ff + "\r\n"
              "Algemeen\r\nBalans\r\nZonder einde\r\n" + ff + "\r\n"
              "Fiscale_eenheid\r\nLeden\r\nOudere vorm\r\n" + ff + "\r\n"
              "Oud_formulier\r\nBijlage\r\nBewaar mij\r\n" + ff + "\r\n");

    // Without the notes marker nothing is read or written.
    hoofd->NotitieControl = nullptr;
    // Removed first, so that a file found after saving could only be a new one.
    fs::remove(map / "klant.X22Q");
    Typ("z");
    ASSERT_TRUE(hoofd->Opslaan());
    EXPECT_FALSE(fs::exists(map / "klant.X22Q"));
}

TEST_F(DocumentNotities, AFailedWriteOfTheSideFileKeepsTheOldFileAndIsReported)
{
    const std::string klant = Aangifte("klant", "x");
    SchrijfBestand(map / "klant.X22Q", "Algemeen\r\nWinst\r\nBewaard\r\n\f\r\n");
    ASSERT_TRUE(hoofd->OpenBestand(klant));
    // A read-only side file is not replaced.
    ASSERT_EQ(chmod((map / "klant.X22Q").c_str(), 0444), 0);
    // Index 1 is the page Winst, whose note in the file reads "Bewaard"; the old content below
    // shows that the new note didn't get through.
    hoofd->P(0)->ZetNotitiesVanPagina(1, {"Nieuw"});
    hoofd->BewaarNotities();
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0].rfind("Fout bij opslaan notities:\n\r", 0), 0u);
    EXPECT_EQ(LeesBestand(map / "klant.X22Q"), "Algemeen\r\nWinst\r\nBewaard\r\n\f\r\n");
    Gewijzigd = false;
}

TEST_F(DocumentNotities, TheStreamFormCarriesTheSameLines)
{
    // The byte E9 is é in Latin-1. Note texts are held as single bytes, which have to come back
    // from the stream unchanged.
    hoofd->P(0)->ZetNotitiesVanPagina(1, {"Regel \xE9\xE9n", "Regel twee"});
    hoofd->LosseNotities = {"Oud", "Bijlage", "Los", "\f"};
    TMemoryStream stream;
    {
        // The writer has a block of its own, so it is finished before the stream is set back to
        // its start.
        THlvWriter schrijver(stream);
        hoofd->SchrijfNotities(schrijver);
        schrijver.WriteInteger(7);  // what follows the notes in the stream
    }
    // Clears the notes on the pages, so what is found later can only have come from the stream.
    hoofd->VrijNotities();
    EXPECT_EQ(hoofd->P(0)->PaginaNotitie(1), nullptr);
    stream.SetPosition(0);
    THlvReader lezer(stream);
    hoofd->LeesNotities(lezer);
    // Reading the 7 shows that LeesNotities stopped right behind the notes; one line too many or
    // too few and this value would be lost.
    EXPECT_EQ(lezer.ReadInteger(), 7);
    // Reading only collects lines: five for the note on Winst (form, page, two lines, form feed)
    // and four loose ones. VoorzieVanNotities then hands the first five to the page and leaves the
    // four.
    EXPECT_EQ(hoofd->LosseNotities.size(), 9u);
    hoofd->VoorzieVanNotities({});
    EXPECT_EQ(*hoofd->P(0)->PaginaNotitie("Winst"), (std::vector<std::string>{"Regel \xE9\xE9n", "Regel twee"}));
    EXPECT_EQ(hoofd->LosseNotities, (std::vector<std::string>{"Oud", "Bijlage", "Los", "\f"}));

    // Reading to the end of the data stops without an error.
    TMemoryStream leeg;
    THlvReader niets(leeg);
    // An empty stream also replaces the loose lines of before, so the list ends up empty.
    hoofd->LeesNotities(niets);
    EXPECT_TRUE(hoofd->LosseNotities.empty());
}

TEST_F(DocumentNotities, EditingANoteOpensThePageNoteDialogAndStartsThePageAgain)
{
    const std::string klant = Aangifte("klant", "x");
    ASSERT_TRUE(hoofd->OpenBestand(klant));
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
    ASSERT_TRUE(hoofd->GaNaarSubForm("Algemeen"));
    QCoreApplication::processEvents();
    // Registered before NotitieBewerken, which blocks until the note dialog closes. The line break
    // in the text becomes two separate note lines.
    BijModaalVenster([](QWidget* w) {
        auto* dialoog = qobject_cast<TfrmNotitie*>(w);
        ASSERT_NE(dialoog, nullptr);
        dialoog->Memo1->setPlainText(QStringLiteral("Controleren\nbij jaarafsluiting"));
        dialoog->bbOk->click();
    });
    hoofd->NotitieBewerken();
    // Gegevens is the first page and the one shown after going to the form, so the note belongs to
    // it. The marker shows because this page now has a note.
    const auto* notities = hoofd->P(0)->PaginaNotitie("Gegevens");
    ASSERT_NE(notities, nullptr);
    EXPECT_EQ(*notities, (std::vector<std::string>{"Controleren", "bij jaarafsluiting"}));
    EXPECT_TRUE(marker->isVisible());
    Gewijzigd = false;
}

// ---- Marks and warnings.

TEST_F(DocumentNotities, MarksWarningLevelsAndTheIndicator)
{
    hoofd->show();
    ASSERT_TRUE(hoofd->GaNaarSubForm("Algemeen"));
    auto* indicator = new QLabel(QStringLiteral("!"), hoofd.get());
    hoofd->Indicator = indicator;
    std::pair<int, std::string> getoond;
    hoofd->OnIndicator = [&](int niveau, const std::string& tekst) { getoond = {niveau, tekst}; };
    std::vector<std::string> debug;
    // The follower of debug messages is global, so the previous one is kept and put back as soon
    // as the marks are added; the new one refers to a local list.
    auto vorige = ZetDebugMeldingVolger([&](const std::string& t) { debug.push_back(t); });

    hoofd->VoegMarkeringToe({"Algemeen", "Gegevens", "Nog navragen", 7, 0});
    hoofd->VoegMarkeringToe({"Algemeen", "Gegevens", "Bedrag wijkt af", 8, 0});
    // An unknown page gives a debug message and no mark.
    hoofd->VoegMarkeringToe({"Algemeen", "Bestaat niet", "x", 6, 0});
    ZetDebugMeldingVolger(vorige);
    EXPECT_EQ(debug, std::vector<std::string>{"aTocNr niet gevonden: \r\nAlgemeen\r\nBestaat niet"});
    EXPECT_TRUE(hoofd->MarkeringenGewijzigd);
    int niveau = 0;
    std::string tekst;
    // The lookup gives the first mark added, level 7, while the warning level of the page below is
    // the highest, 8.
    ASSERT_TRUE(hoofd->ZoekMarkeringOpNaam("Algemeen", "Gegevens", tekst, niveau));
    EXPECT_EQ(niveau, 7);

    // Makes PaginaGeldig refuse Balans, which then gets level 10 without having a mark. Winst has
    // neither and stays at 0.
    hoofd->P(0)->ongeldig = 2;
    hoofd->VernieuwWaarschuwingen();
    const int gegevens = hoofd->ZoekTocIndex("Algemeen", "Gegevens");
    EXPECT_EQ(hoofd->GetTocRec(gegevens)->Niveau0, 8);
    EXPECT_EQ(hoofd->GetTocRec(gegevens)->Niveau1, 0);
    EXPECT_EQ(hoofd->GetTocRec(hoofd->ZoekTocIndex("Algemeen", "Balans"))->Niveau0, 10);
    EXPECT_EQ(hoofd->GetTocRec(hoofd->ZoekTocIndex("Algemeen", "Winst"))->Niveau0, 0);
    EXPECT_EQ(hoofd->TocIndex(), gegevens);
    hoofd->ToonIndicator();
    // The indicator shows the highest level but the texts of all marks on the page, in the order
    // they were added.
    EXPECT_EQ(getoond, (std::pair<int, std::string>{8, "Nog navragen\r\nBedrag wijkt af"}));
    EXPECT_TRUE(indicator->isVisible());
    // The indicator is moved into the shown page form and no longer sits directly in the window.
    EXPECT_EQ(indicator->parentWidget(), hoofd->P(0)->GetIndicatorOuder());

    // The notes overview titles carry the first mark's kind.
    hoofd->P(0)->ZetNotitiesVanPagina(0, {"Notitie"});
    hoofd->P(0)->ZetNotitiesVanPagina(1, {"Andere"});
    std::vector<std::string> titels;
    hoofd->VoorElkeNotitie([&](const std::string& titel, const std::vector<std::string>&) { titels.push_back(titel); });
    // Level 7 gives "Opmerking", although 8 is the higher level on that page. A page without marks
    // gets its plain title.
    EXPECT_EQ(titels, (std::vector<std::string>{"Opmerking - Algemeen / Gegevens", "Algemeen / Winst"}));

    // ZetMarkering (0, ...) removes the current entry's marks; another level replaces them.
    hoofd->ZetMarkering(0, "weg");
    EXPECT_FALSE(hoofd->ZoekMarkering(gegevens, niveau, tekst));
    hoofd->VernieuwWaarschuwingen();
    hoofd->ToonIndicator();
    EXPECT_FALSE(indicator->isVisible());
    hoofd->ZetMarkering(6, "Niet klaar");
    ASSERT_TRUE(hoofd->ZoekMarkering(gegevens, niveau, tekst));
    EXPECT_EQ(niveau, 6);
    titels.clear();
    hoofd->VoorElkeNotitie([&](const std::string& titel, const std::vector<std::string>&) { titels.push_back(titel); });
    EXPECT_EQ(titels.front(), "Niet gereed - Algemeen / Gegevens");
    // Replaces the mark of level 6 and doesn't add to it, so the title follows the new level.
    hoofd->ZetMarkering(8, "Let op");
    titels.clear();
    hoofd->VoorElkeNotitie([&](const std::string& titel, const std::vector<std::string>&) { titels.push_back(titel); });
    EXPECT_EQ(titels.front(), "Waarschuwing - Algemeen / Gegevens");
}

// ---- The screen.

TEST_F(DocumentNotities, ScreenOfAReadOnlyDocumentWithItsWarningIndicator)
{
    const std::string klant = Aangifte("klant", "Bakkerij De Korf BV");
    // Read-only before opening, so the window finds that state itself and adds the suffix to the
    // caption.
    ASSERT_EQ(chmod((klant + ".V22A").c_str(), 0444), 0);
    SchrijfBestand(map / "klant.X22Q", "Algemeen\r\nGegevens\r\nKvK-nummer nakijken\r\n\f\r\n");
    auto* indicator = new QLabel(hoofd.get());
    indicator->setStyleSheet(QStringLiteral("background:#fff3c4;border:1px solid #c08000;padding:4px;"));
    indicator->setWordWrap(true);
    indicator->setGeometry(380, 60, 210, 56);
    hoofd->Indicator = indicator;
    // The pointer is captured by value; the label belongs to the window and so lives as long as
    // the callback is needed.
    hoofd->OnIndicator = [indicator](int niveau, const std::string& tekst) {
        indicator->setText(QStringLiteral("Niveau %1\n").arg(niveau) + NaarQString(tekst));
    };
    marker->setGeometry(380, 12, 80, 22);
    marker->setStyleSheet(QStringLiteral("background:#ffffa0;border:1px solid #a0a000;"));
    hoofd->show();
    ASSERT_TRUE(hoofd->OpenBestand(klant));
    ASSERT_TRUE(hoofd->GaNaarSubForm("Algemeen"));
    hoofd->VoegMarkeringToe({"Algemeen", "Gegevens", "Nog navragen", 7, 0});
    hoofd->VoegMarkeringToe({"Algemeen", "Gegevens", "Bedrag wijkt af", 8, 0});
    hoofd->VernieuwWaarschuwingen();
    hoofd->ToonIndicator();
    QCoreApplication::processEvents();
    EXPECT_TRUE(hoofd->windowTitle().endsWith(QStringLiteral(" (Vergrendeld)")));
    EXPECT_TRUE(indicator->isVisible());
    // The offscreen platform draws no window frame: the caption is drawn above the window's image.
    const QImage venster = hoofd->grab().toImage();
    // Adds 26 pixels above the window's image for the caption; the image is drawn from that height
    // down.
    QImage beeld(venster.width(), venster.height() + 26, QImage::Format_RGB32);
    beeld.fill(QColor(60, 60, 90));
    QPainter p(&beeld);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, beeld.width() - 16, 26), Qt::AlignVCenter | Qt::AlignLeft, hoofd->windowTitle());
    p.drawImage(0, 26, venster);
    // Painting must be ended before the image is saved, as the painter still works on it until
    // then.
    p.end();
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("document.png"))));
}

} // namespace
} // namespace halvorin::test
