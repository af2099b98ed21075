// The main frame's action list, and the main form's menu bar and tool bar over it.

#include "shell/ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace halvorin {

namespace {

// One action: its name, caption and shortcut (empty: none).
struct TActieDef {
    // Key of the action in actieOpNaam_ and also its object name. It must be unique in the table:
    // a second row with the same name would take over the map entry while acties_ kept both
    // actions. Plain ASCII, since it is read as Latin-1.
    const char* Naam;
    // May be empty, but not null. An item in MenuDefinitie with a caption of its own replaces this
    // text, so "Te verwerken EKA's" of axEKAalert reads "&Te verwerken SBA's" once the menu bar is
    // filled.
    const char* Caption;
    // Written in Qt's portable key notation. For no shortcut use "" and not nullptr, because
    // MaakActies reads the first character without a null test.
    const char* Sneltoets;
};

// The frame's common actions, then the main form's own. Captions are UTF-8 here.
const TActieDef kActies[] = {
    {"axNieuw", "Nieuw", "Ctrl+N"},
    {"axOpenen", "Openen...", "Ctrl+O"},
    {"axOpslaan", "Opslaan", "Ctrl+S"},
    {"axOpslaanAls", "Opslaan als...", ""},
    {"axConverteren", "Converteren...", ""},
    {"axBestandsbeheer", "Bestandsbeheer", "F2"},
    {"axImporteren", "Importeren...", ""},
    {"axPrinterinstellingen", "Printerinstellingen...", ""},
    {"axAfdrukken", "Afdrukken...", "Ctrl+P"},
    {"axAfdrukinstellingen", "Afdrukinstellingen...", ""},
    {"axSchermafdruk", "Schermafdruk", "Alt+F12"},
    {"axAfsluiten", "Afsluiten", "Alt+F4"},
    {"axOngedaanMaken", "Ongedaan maken", "Ctrl+Z"},
    {"axKnippen", "Knippen", "Ctrl+X"},
    {"axKopieren", "Kopiëren", "Ctrl+C"},
    {"axPlakken", "Plakken", "Ctrl+V"},
    {"axTerug", "Terug", "Alt+Left"},
    {"axVerder", "Verder", "Alt+Right"},
    {"axVorige", "Vorige", "PgUp"},
    {"axVolgende", "Volgende", "PgDown"},
    {"axAktiveerTree", "AktiveerTree", "Alt+Return"},
    {"axZoeken", "Zoeken...", "F3"},
    {"axRekenmachine", "Rekenmachine", "F5"},
    {"axWaarschuwingen", "Waarschuwingen", "F7"},
    {"axWarningLocaal", "", ""},
    {"axNotitie", "Notitie", "F8"},
    {"axNotitieBewerken", "", ""},
    {"axHelp", "Help bij dit scherm", "F1"},
    {"axHelpOnderwerpen", "Onderwerpen in help", "Ctrl+F1"},
    {"axAlmanak", "Almanak", "Shift+F1"},
    {"axReopen1", "", ""},
    {"axReopen2", "", ""},
    {"axReopen3", "", ""},
    {"axReopen4", "", ""},
    {"axReopen5", "", ""},
    {"axReopen6", "", ""},
    {"axReopen7", "", ""},
    {"axReopen8", "", ""},
    {"axReopen9", "", ""},
    {"axKantoorgegevens", "Kantoorgegevens...", ""},
    {"axKantorenBeheren", "Kantoren beheren...", ""},
    {"axBrievenBewerken", "Brieven bewerken...", ""},
    {"axOpslaggebieden", "Opslaggebiedenwijzigen...", ""},
    {"axOpslagZVM", "Opslaggebieden Zendmodule...", ""},
    {"axStartZVM", "Start Zendmodule", "Ctrl+Alt+C"},
    {"axVoorkeuren", "Voorkeuren...", ""},
    {"axWWWhalvorinFiscaal", "", ""},
    {"axOnlineUpdateCheck", "Online updatecheck...", ""},
    {"axEmailAlertService", "E-mail alertservice...", ""},
    {"axWWWProfessional", "", ""},
    {"axProductservice", "RSS Productservice", ""},
    {"axNieuws", "RSS Belastingadvies", ""},
    {"axEmailHelpDesk", "Helpdesk e-mailen", ""},
    {"axLeesMij", "Leesmij", ""},
    {"axDatabaseInfo", "Database-info", ""},
    {"axInfo", "Info", "Ctrl+Shift+F1"},
    {"axGebruiker", "Gebruiker...", ""},
    {"axSpaarCalculator", "Spaarcalculator", "Ctrl+Shift+F5"},
    {"axLokaleHelpMap", "Lokaal opslaggebied helpbestand", ""},
    {"axEKAalert", "Te verwerken EKA's", "Shift+F8"},
    {"axEkaAlertInst", "Instellingen EKA/SBA alert", ""},
    {"axShowErrorLog", "Lijst met foutmeldingen", "Ctrl+Shift+F7"},
    {"axInstellingenPlanning", "Instellingen planning", ""},
    {"axRefresh", "Vernieuw zoekopdracht", ""},
    // The main form's actions on the frame's menus (bound by the main form).
    {"axMigratieManager", "Migratie manager", ""},
    {"axInstellingenbestanden", "Instellingenbestanden", ""},
    {"kqSluitenAangifte", "Sluiten aangifte", ""},
    {"kqExportToSolo", "Exporteren naar een solo bestand", ""},
    {"kqExcelImport", "Jaarstukken importeren vanuit Excel", ""},
    {"kqExportExcel", "Jaarstukken exporteren naar Excel", ""},
    {"kqdbUitnementerugplatsen", "Uitnemen/terugplaatsen", ""},
    {"kqdbUitnemen", "Uitnemen aangifte", ""},
    {"kqdbTerugplatsen", "Terugplaatsen aangifte", ""},
    {"kqAangifteverwijderen", "Aangifte verwijderen", ""},
    {"kqAlgemeen", "Algemeen", "Ctrl+F10"},
    {"kqVastegegevens", "Vaste gegevens", "Ctrl+F2"},
    {"kqFiscaleEenheid", "Fiscale eenheid", "Ctrl+F3"},
    {"kqJaarstukken", "Jaarstukken", "Ctrl+F4"},
    {"kqOpgaaf", "Opgaaf", "Ctrl+F5"},
    {"kqAangifte", "Aangifte", "Ctrl+F6"},
    {"kqInvesteringen", "Investeringen", "Ctrl+F7"},
    {"kqDeelnemingen", "Deelnemingen", "Ctrl+F8"},
    {"kqAndereSpecificaties", "Andere specificaties", "Ctrl+F9"},
    {"kqVerzenden", "Verzenden", ""},
    {"kqVerzendBestandNormaal", "Verzendbestand maken", "Ctrl+Alt+A"},
    {"kqOpslaggebiedkantoorgegevens", "Opslaggebied kantoorgegevens", ""},
    {"kqOpslaggebiedbrieven", "Opslaggebied brieven", ""},
    {"kqOpslaggebiedtekstbestanden", "Opslaggebied tekstbestanden", ""},
    {"kqdbVrijgevenAangiften", "Vrijgeven aangiften", ""},
    {"kqVergrendelAangifte", "Vergrendelen aangifte", ""},
    {"kqJaarstukVerplaats", "Verplaats jaarstuk data naar ander jaar", ""},
    {"kqOngedaanFE", "Ongedaan maken fiscale eenheid", ""},
    {"kqVerslag", "Verzendverslag voorkeur", ""},
    {"kqDBVerbinding", "Verbinding met database herstellen...", ""},
    {"kqDocumentEigenschap", "Documenteigenschappen ", ""},
    {"kqExtra", "kqExtra", ""},
    {"kqEngelseTeksten", "Engelse teksten", ""},
    {"kqAansluitingen", "", "F4"},
    {"kqOverzichtJaarstuk", "", "Alt+F7"},
    {"kqWinstaangiftespecificatie", "", "Alt+F8"},
    {"kqCorvaneSyncAangifte", "Deze aangifte naar Corvane sturen", ""},
    {"kqAfmeldenUitstel", "Uitstel: Aangifte verzonden", ""},
    {"kqEigenBijlage", "Eigen bijlage", "F11"},
    {"kqHeffingsrente", "Heffings-/Invorderingsrente", "F12"},
    {"kqBelastingRente", "Belastingrente", ""},
    {"kqSpookDocDelete", "Verwijderen beschadigde aangifte", ""},
    {"kqLangeboekjaar", "Maak aangifte kopie voor lang boekjaar conversie", ""},
    {"kqLocalhostSync", "Zet de migration server URL", ""},
    {"kqBuitenlandse", "Buitenlandse belastingplicht", ""},
    {"kqTestfase", "Testfase", ""},
    {"kqAlmanakLink", "Almanak Link", ""},
#ifdef HALVORIN_ONTWIKKELBOUW
    // Sending without the checks and test values exist only in builds for the developers.
    {"kqBapiWithoutCheck", "Bapi without check", "Ctrl+Shift+Alt+B"},
    {"kqFilldummy", "Filldummy", ""},
#endif
    {"kqMigratieCorvane", "Migreren naar Corvane", "Ctrl+Alt+M"},
    {"kqMaakMigratieBestand", "Maak migratiebestand", ""},
    // The members of a fiscal unity in the annual accounts (no menu item).
    {"kqVolgJaarstuk", "Volgende FE jaarstuk", "F6"},
    {"kqVorigJaarstuk", "Vorige FE jaarstuk", "Alt+F6"},
    // The page bookmarks: a new one for the current page, and organising them.
    {"Addbookmark1", "Toevoegen bladwijzer", ""},
    {"Editbookmark1", "Organiseren bladwijzer", ""},
};

// The hints of the tool-bar buttons without a caption.
const std::pair<const char*, const char*> kHints[] = {
    {"kqAansluitingen", "Aansluitingen"},
    {"kqOverzichtJaarstuk", "Overzicht jaarstuk"},
    {"kqWinstaangiftespecificatie", "Winstaangiftespecificatie"},
};

// One menu item: its own caption (nullptr: the action's), its action ("-" a separator), its sub-menu,
// and whether the design hides it.
struct TMenuDef {
    // A row with a sub-menu needs a caption of its own: VulMenu uses it directly as the title of
    // the sub-menu and does not fall back to the action's text.
    const char* Caption;
    // Never nullptr, not even for a separator, because VulMenu makes a std::string of it before
    // anything else.
    const char* Actie;
    // Filled, it turns the row into a sub-menu. The default lets plain rows stop after the action
    // name; a hidden row without sub-items has to write {} here to reach the next field.
    std::vector<TMenuDef> Sub = {};
    // Hides the action itself and not just this item, so the action disappears from every menu and
    // tool bar it stands on.
    bool Verborgen = false;
};

// Shared by all the menus. VulMenu recognises it by the action name "-"; the null caption is never
// looked at.
const TMenuDef kSep{nullptr, "-"};

// The menus: caption, the action of the menu itself (nullptr: none), items.
struct TMenuBalkDef {
    const char* Caption;
    // Unlike in TMenuDef, nullptr is allowed here and means that the menu has no action to follow.
    // A name given here must occur in kActies, since VulMenuBalk uses the action it finds without
    // a null test.
    const char* Actie;
    std::vector<TMenuDef> Items;
};

// Builds the whole menu structure anew at each call, in the order in which it appears on screen.
// The rows hold pointers to string literals only, so copying them is harmless. An action may stand
// in more than one menu, as axAfdrukinstellingen does, but it has one text: the caption of the row
// handled last wins, so keep the captions of such rows equal.
std::vector<TMenuBalkDef> MenuDefinitie()
{
    // Made apart from the other menus because the recent-file items are added to it by a loop. It
    // ends with a separator so that those items form a group of their own at the bottom.
    std::vector<TMenuDef> bestand = {
        {"&Nieuw", "axNieuw"},
        {"&Openen...", "axOpenen"},
        {"O&pslaan", "axOpslaan"},
        {"Op&slaan als...", "axOpslaanAls"},
        {"Sl&uiten aangifte", "kqSluitenAangifte"},
        kSep,
        {"&Converteren", "axConverteren"},
        {nullptr, "axMigratieManager"},
        {"&Importeren...", "axImporteren"},
        {"E&xporteren naar een solo bestand", "kqExportToSolo"},
        {"&Jaarstukken importeren vanuit Excel", "kqExcelImport"},
        {"Jaarstu&kken exporteren naar Excel", "kqExportExcel"},
        {"Ui&tnemen/terugplaatsen", "kqdbUitnementerugplatsen",
         {{"&Uitnemen aangifte", "kqdbUitnemen"}, {"&Terugplaatsen aangifte", "kqdbTerugplatsen"}}},
        {"Aan&gifte verwijderen", "kqAangifteverwijderen"},
        {"&Bestandsbeheer...", "axBestandsbeheer"},
        kSep,
        {"P&rinterinstellingen...", "axPrinterinstellingen"},
        {"&Afdrukinstellingen...", "axAfdrukinstellingen"},
        {"A&fdrukken...", "axAfdrukken"},
        {"Sc&hermafdruk", "axSchermafdruk"},
        kSep,
        {"Afs&luiten", "axAfsluiten"},
        kSep,
    };
    // These names must match the axReopen rows of kActies; VulMenu silently leaves out an item
    // whose action it cannot find.
    static const char* const kReopen[] = {"axReopen1", "axReopen2", "axReopen3", "axReopen4", "axReopen5",
                                          "axReopen6", "axReopen7", "axReopen8", "axReopen9"};
    // A null caption leaves the text of the action alone, so whatever text is set on a recent-file
    // action is what the menu shows.
    for (const char* r : kReopen)
        bestand.push_back({nullptr, r});

    // The condition around the developer items is the same as the one in kActies, so that the menu
    // names these actions only in a build that has them.
    std::vector<TMenuDef> testfase = {
        {"&Almanak Link", "kqAlmanakLink"},
#ifdef HALVORIN_ONTWIKKELBOUW
        {"&Bapi without check", "kqBapiWithoutCheck"},
        {"&Filldummy", "kqFilldummy"},
#endif
        {nullptr, "kqMigratieCorvane"},
        {"&Maak migratiebestand", "kqMaakMigratieBestand"},
    };

    // "&Verzenden" and "E&xtra" carry an action, so those two menus follow its visible and enabled
    // state; the others are not tied to one. The Testfase sub-menu is hidden through its action
    // kqTestfase, and making that action visible brings the sub-menu back.
    return {
        {"&Bestand", nullptr, bestand},
        {"B&ewerken", nullptr,
         {{"&Ongedaan maken", "axOngedaanMaken"}, kSep, {"&Knippen", "axKnippen"}, {"Ko&piëren", "axKopieren"},
          {"P&lakken", "axPlakken"}}},
        {"&Onderwerpen", nullptr,
         {{"A&lgemeen", "kqAlgemeen"},
          {"&Vaste gegevens", "kqVastegegevens"},
          {"&Fiscale eenheid", "kqFiscaleEenheid"},
          {"&Jaarstukken", "kqJaarstukken"},
          {"&Opgaaf", "kqOpgaaf"},
          {"&Aangifte", "kqAangifte"},
          kSep,
          {"&Investeringen", "kqInvesteringen"},
          {"&Deelnemingen", "kqDeelnemingen"},
          {"A&ndere specificaties", "kqAndereSpecificaties"}}},
        {"&Verzenden", "kqVerzenden",
         {{"&Verzendbestand maken", "kqVerzendBestandNormaal"}, kSep, {"&Start Zendmodule", "axStartZVM"}}},
        {"&Instellingen", nullptr,
         {{"&Kantoorgegevens...", "axKantoorgegevens"},
          {nullptr, "axKantorenBeheren"},
          {"&Brieven bewerken...", "axBrievenBewerken"},
          kSep,
          {"&Opslaggebieden wijzigen...", "axOpslaggebieden",
           {{"&Opslaggebied kantoorgegevens", "kqOpslaggebiedkantoorgegevens"},
            {"O&pslaggebied brieven", "kqOpslaggebiedbrieven"},
            {"Op&slaggebied tekstbestanden", "kqOpslaggebiedtekstbestanden"}}},
          {"O&pslaggebieden Zendmodule...", "axOpslagZVM"},
          kSep,
          {"&Instellingenbestanden", "axInstellingenbestanden"},
          {"&Afdrukinstellingen...", "axAfdrukinstellingen"},
          {nullptr, "axGebruiker"},
          {"&Voorkeuren...", "axVoorkeuren"},
          kSep,
          {"In&stellingen SBA alert", "axEkaAlertInst"},
          {nullptr, "axInstellingenPlanning"},
          {"V&rijgeven aangiften", "kqdbVrijgevenAangiften"},
          {"Ver&grendelen aangifte", "kqVergrendelAangifte"},
          {"Verplaa&ts jaarstuk data naar ander jaar", "kqJaarstukVerplaats"},
          {"O&ngedaan maken fiscale eenheid", "kqOngedaanFE"},
          {"Ver&zendverslag voorkeur", "kqVerslag"},
          kSep,
          {"V&erbinding met database herstellen...", "kqDBVerbinding"},
          {"&Documenteigenschappen ", "kqDocumentEigenschap"}}},
        {"E&xtra", "kqExtra",
         {{"&Zoeken...", "axZoeken"},
          {"&Rekenmachine", "axRekenmachine"},
          {"&Notitie", "axNotitie"},
          {"Toevoegen bla&dwijzer", "Addbookmark1"},
          {"Organiseren &bladwijzer", "Editbookmark1"},
          {"&Engelse teksten", "kqEngelseTeksten", {}, true},
          kSep,
          {"&Aansluitingen", "kqAansluitingen"},
          {"&Waarschuwingen", "axWaarschuwingen"},
          {"&Overzicht jaarstukken", "kqOverzichtJaarstuk"},
          {"W&instaangiftespecificatie", "kqWinstaangiftespecificatie"},
          kSep,
          {nullptr, "kqCorvaneSyncAangifte", {}, true},
          {"&Te verwerken SBA's", "axEKAalert"},
          {nullptr, "kqAfmeldenUitstel"},
          {"Ei&gen bijlage", "kqEigenBijlage"},
          {"&Heffings-/Invorderingsrente", "kqHeffingsrente"},
          {"B&elastingrente", "kqBelastingRente"},
          {"&Verwijderen beschadigde aangifte", "kqSpookDocDelete"},
          {"&Maak aangifte kopie voor lang boekjaar conversie", "kqLangeboekjaar"},
          {nullptr, "kqLocalhostSync", {}, true}}},
        {"&Help", nullptr,
         {{"&Help bij dit scherm", "axHelp"},
          {"&Onderwerpen in help", "axHelpOnderwerpen"},
          kSep,
          {"&Almanak", "axAlmanak"},
          kSep,
          {nullptr, "axWWWhalvorinFiscaal"},
          {"O&nline updatecheck...", "axOnlineUpdateCheck"},
          {nullptr, "axWWWProfessional"},
          {"RSS &Productservice", "axProductservice"},
          {"&Support desk e-mailen", "axEmailHelpDesk"},
          kSep,
          {"&Leesmij", "axLeesMij"},
          {"&Database-info", "axDatabaseInfo"},
          {"&Testfase", "kqTestfase", testfase, true},
          {"&Info", "axInfo"}}},
    };
}

// The tool bar: action name ("-" a separator) and whether the button shows its caption beside the icon.
const std::pair<const char*, bool> kToolBar[] = {
    {"axTerug", true}, {"axVerder", true}, {"-", false},
    {"axNieuw", false}, {"axOpenen", false}, {"axBestandsbeheer", false}, {"axOpslaan", false},
    {"axAfdrukken", false}, {"-", false},
    {"axWaarschuwingen", false}, {"kqAansluitingen", false}, {"kqWinstaangiftespecificatie", false},
    {"kqOverzichtJaarstuk", false}, {"-", false},
    {"axRekenmachine", false}, {"axZoeken", false}, {"axNotitie", false}, {"-", false},
    {"axAlmanak", false}, {"axWWWProfessional", false}, {"axHelp", false},
};

// The tool-bar pictures, from the style's standard icons.
QIcon Icoon(const std::string& naam)
{
    // Needs the QApplication to exist. MaakActies asks for the icon once for each action and
    // stores it there, so a later change of style does not renew the pictures by this route.
    QStyle* s = QApplication::style();
    static const std::pair<const char*, QStyle::StandardPixmap> kIconen[] = {
        {"axTerug", QStyle::SP_ArrowBack},
        {"axVerder", QStyle::SP_ArrowForward},
        {"axNieuw", QStyle::SP_FileIcon},
        {"axOpenen", QStyle::SP_DialogOpenButton},
        {"axBestandsbeheer", QStyle::SP_DirIcon},
        {"axOpslaan", QStyle::SP_DialogSaveButton},
        {"axAfdrukken", QStyle::SP_FileDialogDetailedView},
        {"axWaarschuwingen", QStyle::SP_MessageBoxWarning},
        {"kqAansluitingen", QStyle::SP_FileDialogContentsView},
        {"kqWinstaangiftespecificatie", QStyle::SP_FileDialogListView},
        {"kqOverzichtJaarstuk", QStyle::SP_FileDialogInfoView},
        {"axRekenmachine", QStyle::SP_ComputerIcon},
        {"axZoeken", QStyle::SP_FileDialogStart},
        {"axNotitie", QStyle::SP_FileDialogNewFolder},
        {"axAlmanak", QStyle::SP_DriveDVDIcon},
        {"axWWWProfessional", QStyle::SP_DriveNetIcon},
        {"axHelp", QStyle::SP_MessageBoxQuestion},
        {"axWarningLocaal", QStyle::SP_MessageBoxInformation},
        {"axNotitieBewerken", QStyle::SP_FileDialogNewFolder},
        {"axVorige", QStyle::SP_ArrowLeft},
        {"axVolgende", QStyle::SP_ArrowRight},
    };
    // The name is compared by content with each row in turn. The list is short and is read only
    // while the actions are made, so a linear search is enough.
    for (const auto& [n, p] : kIconen)
        if (naam == n)
            return s->standardIcon(p);
    // An empty icon is a normal result: most actions have no picture. Every action in kToolBar
    // does have a row above, which matters because most of those buttons show only their icon.
    // Give a new tool-bar action a row too.
    return {};
}

// A menu item is the action itself, so that menu, tool bar and key share one action and one shortcut (a
// second action with the same shortcut makes the key ambiguous). An item's own caption becomes the action's
// caption; the tool bar shows it without its accelerator mark.
void MenuItem(QMenu* menu, QAction* actie, const char* caption, bool verborgen)
{
    // It only hides and never shows, so an action that was already invisible, such as
    // axKantorenBeheren after MaakActies, is not revealed by a row that leaves Verborgen false.
    if (verborgen)
        actie->setVisible(false);
    // Some actions get their text only here: kqOverzichtJaarstuk starts with an empty caption and
    // becomes "&Overzicht jaarstukken". With nullptr the text from kActies stays, as for "Migratie
    // manager".
    if (caption != nullptr)
        actie->setText(QString::fromUtf8(caption));
    // The menu does not become the owner; the action stays a child of the frame, which is why it
    // can be placed on several menus and the tool bar.
    menu->addAction(actie);
}

// Fills one menu from its rows and calls itself for each row that has sub-items. The actions are
// only looked up here, so MaakActies must have run before.
void VulMenu(QMenu* menu, const std::vector<TMenuDef>& items, const THlvHoofdFrame& frame)
{
    for (const TMenuDef& d : items) {
        // This test has to come before the lookup: no action is called "-", so a separator would
        // otherwise be dropped as an unknown name.
        if (std::string(d.Actie) == "-") {
            menu->addSeparator();
            continue;
        }
        // An unknown name gives nullptr; the row is then skipped together with any sub-items it
        // has.
        QAction* actie = frame.Actie(d.Actie);
        if (!actie)
            continue;
        if (d.Sub.empty()) {
            MenuItem(menu, actie, d.Caption, d.Verborgen);
            continue;
        }
        // The caption goes to the sub-menu only. The text of the action is left as it is, unlike
        // for a plain item in MenuItem. The parent menu owns the sub-menu.
        auto* sub = new QMenu(QString::fromUtf8(d.Caption), menu);
        // The sub-menu can be found under the name of its action, while a top-level menu gets its
        // caption as name.
        sub->setObjectName(QString::fromLatin1(d.Actie));
        VulMenu(sub, d.Sub, frame);
        // Qt gives a sub-menu an item action of its own, different from the action named in the
        // row. Its state therefore has to be copied from that action, which the steps below
        // arrange.
        QAction* subItem = menu->addMenu(sub);
        if (d.Verborgen)
            actie->setVisible(false);
        // Copies one way, from the action to the item. The pointers are captured by value because
        // the lambda lives on in the connection after this pass of the loop has ended.
        const auto volg = [subItem, actie] {
            subItem->setVisible(actie->isVisible());
            subItem->setEnabled(actie->isEnabled());
        };
        // The signal reports later changes only, so the present state is copied once by hand. This
        // has to follow the hiding above: for kqTestfase the item would otherwise start visible
        // while the action is already hidden.
        volg();
        // Any change of the action, its text included, leads to a fresh copy. With subItem as
        // context object the connection ends when the sub-menu is destroyed.
        QObject::connect(actie, &QAction::changed, subItem, volg);
        // Opening the sub-menu counts as choosing the action, so it ends in Voer. An action that
        // merely carries a menu therefore needs a handler as well, if only the empty one from
        // ZetLegeHandler.
        QObject::connect(sub, &QMenu::aboutToShow, actie, [actie] { actie->trigger(); });
    }
}

} // namespace

// Makes one action for each row of kActies and registers it in acties_ and actieOpNaam_. Run it
// once, before VulMenuBalk and VulToolBar and before any handler or state is set by name, because
// all of these find the actions through the map.
void THlvHoofdFrame::MaakActies()
{
    for (const TActieDef& d : kActies) {
        // The frame is the parent and deletes the action; acties_ and actieOpNaam_ hold plain
        // pointers that do not own it.
        auto* actie = new QAction(QString::fromUtf8(d.Caption), this);
        const std::string naam = d.Naam;
        actie->setObjectName(QString::fromLatin1(d.Naam));
        // PortableText makes "Ctrl+N" or "PgUp" mean the same key whatever the language of the
        // system.
        if (*d.Sneltoets)
            actie->setShortcut(QKeySequence(QString::fromLatin1(d.Sneltoets), QKeySequence::PortableText));
        // The key works while the window that holds the frame is active, wherever in that window
        // the focus is.
        actie->setShortcutContext(Qt::WindowShortcut);
        actie->setIcon(Icoon(naam));
        // The pictures are meant for the buttons; without this the same icons would also appear in
        // front of the menu items, because both use one action.
        actie->setIconVisibleInMenu(false);
        // Only the name is captured, as a copy, so the handler is looked up at the moment of
        // triggering. That is what allows ZetHandler to replace a handler later without touching
        // this connection.
        connect(actie, &QAction::triggered, this, [this, naam] { Voer(naam); });
        // A shortcut works only if its action belongs to a widget. Actions without a menu item or
        // button, such as kqVolgJaarstuk with F6 or axVorige with PgUp, have their key through
        // this line alone.
        addAction(actie);
        acties_.push_back(actie);
        actieOpNaam_[naam] = actie;
    }
    // A hint set explicitly no longer follows the text of the action: the button for
    // kqOverzichtJaarstuk keeps "Overzicht jaarstuk" after the menu has named the action
    // "&Overzicht jaarstukken". Each name in kHints must occur in kActies.
    for (const auto& [naam, hint] : kHints)
        Actie(naam)->setToolTip(QString::fromUtf8(hint));
    // Shown once the database is loaded and the user may maintain the offices.
    Actie("axKantorenBeheren")->setVisible(false);
#ifdef HALVORIN_ONTWIKKELBOUW
    // Every trigger now also switches the check mark on or off. The condition around this line is
    // needed because in other builds the action does not exist and Actie returns nullptr.
    Actie("kqBapiWithoutCheck")->setCheckable(true);
#endif
}

// Returns nullptr for an unknown name. Names are case-sensitive and the prefix belongs to them.
// The pointer remains the property of the frame.
QAction* THlvHoofdFrame::Actie(const std::string& naam) const
{
    // Uses find because operator[] would add an empty entry for an unknown name, and could not be
    // used in a const method anyway.
    const auto it = actieOpNaam_.find(naam);
    return it == actieOpNaam_.end() ? nullptr : it->second;
}

// Adds all menus to the bar and ties the menus that have an action to its state. It also gives the
// actions their menu captions, which the tool-bar buttons then show as well. A second call would
// add every menu again.
void THlvHoofdFrame::VulMenuBalk(QMenuBar* balk)
{
    for (const TMenuBalkDef& m : MenuDefinitie()) {
        auto* menu = balk->addMenu(QString::fromUtf8(m.Caption));
        // "B&ewerken" gives the object name "Bewerken". The name thus depends on the caption, so
        // changing a caption also changes the name under which the menu can be found.
        menu->setObjectName(QString::fromUtf8(m.Caption).remove(QLatin1Char('&')));
        VulMenu(menu, m.Items, *this);
        if (m.Actie) {
            QAction* actie = Actie(m.Actie);
            // The entry in the bar is the menu's own action. As with a sub-menu, it has to be kept
            // equal to the named action by copying.
            QAction* menuItem = menu->menuAction();
            const auto volg = [menuItem, actie] {
                menuItem->setVisible(actie->isVisible());
                menuItem->setEnabled(actie->isEnabled());
            };
            // Sets the state at the start; the connection below covers only what changes
            // afterwards.
            volg();
            connect(actie, &QAction::changed, menuItem, volg);
            // Opening the menu runs the handler of its action, here kqVerzenden or kqExtra, before
            // the items are shown.
            connect(menu, &QMenu::aboutToShow, actie, [actie] { actie->trigger(); });
        }
    }
}

// Fills the tool bar from kToolBar with the same actions as the menus, so that enabling, hiding or
// triggering one acts on both. MaakActies must have run first, and every name in kToolBar other
// than "-" must occur in kActies.
void THlvHoofdFrame::VulToolBar(QToolBar* balk)
{
    balk->setIconSize(QSize(16, 16));
    for (const auto& [naam, metCaption] : kToolBar) {
        if (std::string(naam) == "-") {
            balk->addSeparator();
            continue;
        }
        QAction* actie = Actie(naam);
        balk->addAction(actie);
        // The button exists only after addAction, so the style is set afterwards and for each
        // button apart: "Terug" and "Verder" show text beside the icon, the rest the icon alone.
        // The cast gives nullptr, and the step is skipped, if the bar uses another kind of widget
        // for the action.
        if (auto* knop = qobject_cast<QToolButton*>(balk->widgetForAction(actie)))
            knop->setToolButtonStyle(metCaption ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
}

} // namespace halvorin
