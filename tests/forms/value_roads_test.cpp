// Every road of a text into a field of one value reads it one way, with real events: Ctrl+V, Shift+Insert, the
// grid's and the editor's right-click "Plak", the edit menu's "Plakken", a drop, a middle-click paste of the
// selection, Ctrl+V in "Bewerken meerdere cellen", and the date field's keys, menu, drop and middle click. Two values
// a line or control character apart never become one figure, a text that does not read leaves the field as it was,
// cents in whole euros are rounded; the one note, still shown after the road is done, says so in the same words.

#include "forms/column_grid.h"
#include "forms/column_grid_rules.h"
#include "forms/date_field.h"
#include "forms/edit_commands.h"
#include "forms/grid_copy_dialog.h"
#include "forms/text_input_guard.h"
#include "foundation/str_types.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "modal_helpers.h"
#include "test_form.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace halvorin::test {
namespace {

TKolomGrid* BedragGrid(QWidget* ouder, int rijen)
{
    auto* grid = new TKolomGrid(ouder);
    grid->Model().ZetAfmetingen(1, rijen, 1, rijen);
    TColObject& kolom = grid->Kolom(0);
    kolom.SetValidatie(valExt);
    kolom.SetMaxKars(11);
    grid->NaLaden();
    return grid;
}

// A page with a field of one amount in whole euros, a grid of three such amounts and a date field.
class Pagina : public QWidget {
public:
    Pagina()
    {
        auto* laag = new QVBoxLayout(this);
        veld = BedragGrid(this, 1);
        blok = BedragGrid(this, 3);
        datum = new QLineEdit(this);
        MaakDatumVeld(datum, '-');
        laag->addWidget(veld);
        laag->addWidget(blok);
        laag->addWidget(datum);
        resize(360, 260);
    }
    TKolomGrid* veld = nullptr;
    TKolomGrid* blok = nullptr;
    QLineEdit* datum = nullptr;
};

// The note that shows now, one line.
std::string ZichtbareNotitie()
{
    Verwerk();
    if (!QToolTip::isVisible())
        return {};
    return VanQString(QToolTip::text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// Clicks the action of the popup menu that shows now, with the mouse.
void KlikMenu(const QString& tekst)
{
    Verwerk();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu shows";
    QStringList items;
    for (QAction* actie : menu->actions()) {
        items << actie->text();
        if (actie->text().section(QLatin1Char('\t'), 0, 0) == tekst) {
            ASSERT_TRUE(actie->isEnabled()) << tekst.toStdString();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actie).center());
            Verwerk();
            return;
        }
    }
    FAIL() << "no item " << tekst.toStdString() << " in " << items.join(QLatin1Char('|')).toStdString();
}

void RechtsKlik(QWidget* widget)
{
    const QPoint punt = widget->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, punt, widget->mapToGlobal(punt));
    QApplication::sendEvent(widget, &e);
}

// The edit menu of a main window: its "Plakken" goes to the first control from the focused widget upwards that
// carries out the edit commands itself.
void BewerkenPlakken(QWidget* venster)
{
    QMenu bewerken(venster);
    bewerken.addAction(QStringLiteral("Plakken"), [] {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* doel = dynamic_cast<TBewerkDoel*>(w); doel && doel->PlakKlembord())
                return;
    });
    bewerken.popup(venster->mapToGlobal(QPoint(10, 10)));
    KlikMenu(QStringLiteral("Plakken"));
}

void Laat(QWidget* doel, const QString& tekst, std::optional<QPoint> plek = std::nullopt)
{
    QMimeData data;
    data.setText(tekst);
    const QPoint punt = plek.value_or(doel->rect().center());
    QDragEnterEvent binnen(punt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(doel, &binnen);
    QDragMoveEvent beweeg(punt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(doel, &beweeg);
    QDropEvent drop(QPointF(punt), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(doel, &drop);
    Verwerk();
}

void MiddenKlik(QWidget* doel, const QString& tekst)
{
    QApplication::clipboard()->setText(tekst, QClipboard::Selection);
    QTest::mouseClick(doel, Qt::MiddleButton, {}, doel->rect().center());
    Verwerk();
}

// Whether the window system has a selection for a middle click to paste: the offscreen platform has none. The run
// of these tests on an X server of their own (its own ctest entry) sets HALVORIN_SELECTIE_VEREIST, and there a
// missing selection is a failure instead of a skipped road.
bool SelectieBeschikbaar()
{
    const bool beschikbaar = QApplication::clipboard()->supportsSelection();
    if (!beschikbaar && qEnvironmentVariableIsSet("HALVORIN_SELECTIE_VEREIST"))
        ADD_FAILURE() << "no selection on this X server: the middle-click roads did not run";
    return beschikbaar;
}

class WaardeWegen : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        TKolomGrid::Piep = [] {};
        pagina = std::make_unique<Pagina>();
        ToonActief(pagina.get());
    }
    void TearDown() override
    {
        QToolTip::hideText();
        pagina.reset();
        TKolomGrid::Piep = [] {};
    }
    // The grid's cell holds "7", its editor has the keys, the value selected.
    void Klaar(TKolomGrid* grid, int rij = 0)
    {
        QToolTip::hideText();
        Verwerk();
        NoemNotitie(nullptr, QString());
        if (!pagina->isActiveWindow())
            ToonActief(pagina.get());
        grid->setFocus();
        grid->StuurNaarCel(0, rij);
        Verwerk();
        grid->SetCells(0, rij, "7");
        Verwerk();
        ASSERT_NE(grid->Editor(), nullptr);
        grid->Editor()->setFocus();
        grid->Editor()->selectAll();
        Verwerk();
    }
    std::string Waarde(TKolomGrid* grid, int rij = 0)
    {
        return StripString(grid->GetCells(0, rij), grid->Kolom(0));
    }

    ScopedRecordingInteraction meldingen;
    std::unique_ptr<Pagina> pagina;
};

const std::string kEenWaarde = "Dit veld neemt \xE9\xE9n waarde: ";

struct TTekstGeval {
    QString tekst;
    std::string waarde;    // what the field holds after ("7": unchanged)
    std::string notitie;   // the note that shows after
};

const TTekstGeval kBedragTeksten[] = {
    {QStringLiteral("1.000\u20282.000"), "1000", kEenWaarde + "\"2.000\" is niet overgenomen."},
    {QStringLiteral("12\u000B3"), "12", kEenWaarde + "\"3\" is niet overgenomen."},
    {QString::fromUtf16(u"12\u00003", 4), "12", kEenWaarde + "\"3\" is niet overgenomen."},
    {QStringLiteral("1.5"), "7", "\"1.5\" is geen bedrag en is niet overgenomen."},
    {QStringLiteral("1.000 2.000"), "7", "\"1.000 2.000\" is geen bedrag en is niet overgenomen."},
    {QStringLiteral("1e5"), "7", "\"1e5\" is geen bedrag en is niet overgenomen."},
    {QStringLiteral("1.000,50"), "1001", "\"1.000,50\" is afgerond op hele euro's: 1.001."},
    {QStringLiteral("123456789012"), "7",
     "\"123456789012\" is te lang voor dit veld (ten hoogste 11 cijfers) en is niet overgenomen."},
};

TEST_F(WaardeWegen, EveryPasteRoadIntoAnAmountReadsOneValueAndSaysSo)
{
    struct TWeg {
        const char* naam;
        std::function<void(TKolomGrid*, const QString&)> plak;
    };
    const auto klembord = [](const QString& tekst) { QApplication::clipboard()->setText(tekst); };
    const TWeg wegen[] = {
        {"Ctrl+V", [&](TKolomGrid* veld, const QString& tekst) {
             klembord(tekst);
             QTest::keyClick(veld->Editor(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert", [&](TKolomGrid* veld, const QString& tekst) {
             klembord(tekst);
             QTest::keyClick(veld->Editor(), Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the grid's menu", [&](TKolomGrid* veld, const QString& tekst) {
             klembord(tekst);
             RechtsKlik(veld->viewport());
             KlikMenu(QStringLiteral("&Plak"));
         }},
        {"the editor's menu", [&](TKolomGrid* veld, const QString& tekst) {
             klembord(tekst);
             RechtsKlik(veld->Editor());
             KlikMenu(QStringLiteral("&Plak"));
         }},
        {"Bewerken > Plakken", [&](TKolomGrid* veld, const QString& tekst) {
             klembord(tekst);
             BewerkenPlakken(veld->window());
         }},
        {"a drop", [&](TKolomGrid* veld, const QString& tekst) { Laat(veld->Editor(), tekst); }},
        {"a middle-click paste", [&](TKolomGrid* veld, const QString& tekst) {
             MiddenKlik(veld->Editor(), tekst);
         }},
    };
    for (const TWeg& weg : wegen) {
        if (std::string(weg.naam) == "a middle-click paste" && !SelectieBeschikbaar())
            continue;
        for (const TTekstGeval& g : kBedragTeksten) {
            SCOPED_TRACE(std::string(weg.naam) + ": " + g.tekst.toStdString());
            Klaar(pagina->veld);
            if (HasFatalFailure())
                return;
            weg.plak(pagina->veld, g.tekst);
            Verwerk();
            EXPECT_EQ(g.waarde, Waarde(pagina->veld));
            EXPECT_EQ(NaarQString(g.notitie).toStdString(), NaarQString(ZichtbareNotitie()).toStdString());
            EXPECT_TRUE(meldingen->Meldingen().empty());
        }
    }
}

// Presses Ctrl+V in the multi-cell dialog once it is the active modal window, at the block's first cell. A key
// that did not reach it is pressed again; a dialog still open after a minute is closed with a failure, so the
// test fails instead of waiting for ever.
void PlakInMeerdereCellen()
{
    struct TStand {
        QTimer timer;
        QElapsedTimer sinds;
    };
    auto* stand = new TStand;
    stand->timer.setInterval(20);
    stand->sinds.start();
    QObject::connect(&stand->timer, &QTimer::timeout, [stand] {
        auto* dialoog = dynamic_cast<TGridCopyDlg*>(QApplication::activeModalWidget());
        const auto stop = [stand] {
            stand->timer.stop();
            stand->timer.disconnect();
            QTimer::singleShot(0, [stand] { delete stand; });
        };
        if (stand->sinds.elapsed() > 60 * 1000) {
            if (dialoog) {
                ADD_FAILURE() << "The multi-cell dialog did not take Ctrl+V";
                dialoog->reject();
            }
            stop();
            return;
        }
        if (!dialoog || !dialoog->isVisible())
            return;
        // The keys are the dialog's, as for the user who has it in front of him.
        dialoog->activateWindow();
        dialoog->Grid1()->setFocus();
        dialoog->Grid1()->setCurrentCell(1, 0);
        QTest::keyClick(dialoog->Grid1(), Qt::Key_V, Qt::ControlModifier);
        if (!dialoog->isVisible())
            stop();
    });
    stand->timer.start();
}

// Ctrl+V in "Bewerken meerdere cellen" pastes at the selected block's first cell, by the same reading; a block's
// second piece goes to the next row, as in the grid itself.
TEST_F(WaardeWegen, CtrlVInTheMultiCellDialogPastesAtTheSelectedCell)
{
    const struct {
        QString tekst;
        std::string rij1, rij2;
        std::string notitie;
    } gevallen[] = {
        {QStringLiteral("1.000\u20282.000"), "1000", "2000", ""},
        {QStringLiteral("12\u000B3"), "12", "3", ""},
        {QStringLiteral("1.5"), "7", "7", "\"1.5\" is geen bedrag en is niet overgenomen."},
        {QStringLiteral("1.000,50"), "1001", "7", "\"1.000,50\" is afgerond op hele euro's: 1.001."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst.toStdString());
        Klaar(pagina->blok, 2);
        Klaar(pagina->blok, 1);
        QApplication::clipboard()->setText(g.tekst);
        PlakInMeerdereCellen();
        pagina->blok->CmdMeerdereCellen();
        Verwerk();
        EXPECT_EQ(g.rij1, Waarde(pagina->blok, 1));
        EXPECT_EQ(g.rij2, Waarde(pagina->blok, 2));
        EXPECT_EQ(g.notitie, ZichtbareNotitie());
    }
}

// The date field takes one date by every road, and names the rest or a text that is no date.
TEST_F(WaardeWegen, EveryRoadIntoADateFieldReadsOneDate)
{
    struct TWeg {
        const char* naam;
        std::function<void(QLineEdit*, const QString&)> plak;
    };
    const TWeg wegen[] = {
        {"Ctrl+V", [](QLineEdit* veld, const QString& tekst) {
             QApplication::clipboard()->setText(tekst);
             QTest::keyClick(veld, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert", [](QLineEdit* veld, const QString& tekst) {
             QApplication::clipboard()->setText(tekst);
             QTest::keyClick(veld, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"its menu", [](QLineEdit* veld, const QString& tekst) {
             QApplication::clipboard()->setText(tekst);
             // The field's menu runs modal: its "Plakken" is clicked while it shows.
             auto* timer = new QTimer;
             timer->setInterval(10);
             QObject::connect(timer, &QTimer::timeout, [timer] {
                 auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 if (!menu || !menu->isVisible())
                     return;
                 timer->stop();
                 timer->deleteLater();
                 for (QAction* actie : menu->actions())
                     if (actie->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
                         QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actie).center());
                         return;
                     }
                 menu->close();
             });
             timer->start();
             RechtsKlik(veld);
         }},
        {"a drop", [](QLineEdit* veld, const QString& tekst) { Laat(veld, tekst); }},
        {"a middle-click paste", [](QLineEdit* veld, const QString& tekst) { MiddenKlik(veld, tekst); }},
    };
    const struct {
        QString tekst;
        QString veld;
        std::string notitie;
    } gevallen[] = {
        {QStringLiteral("31-12-2021\u202801-01-2022"), QStringLiteral("31-12-2021"),
         kEenWaarde + "\"01-01-2022\" is niet overgenomen."},
        {QStringLiteral("31-12\t2021"), QStringLiteral("31-12"), kEenWaarde + "\"2021\" is niet overgenomen."},
        {QStringLiteral("app"), QString(), "\"app\" is geen datum en is niet overgenomen."},
        {QStringLiteral("31-12-20211"), QString(),
         "\"31-12-20211\" is te lang voor dit veld (ten hoogste 10 tekens) en is niet overgenomen."},
    };
    for (const TWeg& weg : wegen) {
        if (std::string(weg.naam) == "a middle-click paste" && !SelectieBeschikbaar())
            continue;
        for (const auto& g : gevallen) {
            SCOPED_TRACE(std::string(weg.naam) + ": " + g.tekst.toStdString());
            QToolTip::hideText();
            if (!pagina->isActiveWindow())
                ToonActief(pagina.get());
            pagina->datum->clear();
            pagina->datum->setFocus();
            Verwerk();
            weg.plak(pagina->datum, g.tekst);
            Verwerk();
            EXPECT_EQ(g.veld, pagina->datum->text());
            EXPECT_EQ(g.notitie, ZichtbareNotitie());
        }
    }
}

// Cents in whole euros give the same figure typed as pasted, and the same words.
TEST_F(WaardeWegen, CentsTypedOrPastedGiveTheSameFigure)
{
    Klaar(pagina->blok, 0);
    QTest::keyClicks(pagina->blok->Editor(), QStringLiteral("1.000,50"));
    QTest::keyClick(pagina->blok->Editor(), Qt::Key_Down);
    Verwerk();
    EXPECT_EQ("1001", Waarde(pagina->blok, 0));
    EXPECT_EQ("\"1.000,50\" is afgerond op hele euro's: 1.001.", ZichtbareNotitie());

    Klaar(pagina->blok, 0);
    QApplication::clipboard()->setText(QStringLiteral("1.000,50"));
    QTest::keyClick(pagina->blok->Editor(), Qt::Key_V, Qt::ControlModifier);
    Verwerk();
    EXPECT_EQ("1001", Waarde(pagina->blok, 0));
    EXPECT_EQ("\"1.000,50\" is afgerond op hele euro's: 1.001.", ZichtbareNotitie());

    // A typed text that does not read is refused in the paste's words, and the cell keeps it for correcting.
    Klaar(pagina->blok, 0);
    QTest::keyClicks(pagina->blok->Editor(), QStringLiteral("1.5"));
    QTest::keyClick(pagina->blok->Editor(), Qt::Key_Down);
    Verwerk();
    ASSERT_FALSE(meldingen->Meldingen().empty());
    EXPECT_NE(meldingen->Meldingen().back().tekst.find("\"1.5\" is geen bedrag."), std::string::npos);
    EXPECT_EQ("1.5", Trim(pagina->blok->GetCells(0, 0)));
}

// A grid of three rows with a column of each kind of one value, entered with real clicks and keys.
class SoortenPagina : public QWidget {
public:
    enum Kolom { kEuro, kCenten, kGeheel, kGeheel64, kProcent, kJaar, kDatum, kTekst, kAantal };
    SoortenPagina()
    {
        auto* laag = new QVBoxLayout(this);
        grid = new TKolomGrid(this);
        grid->Model().ZetAfmetingen(kAantal, 3, kAantal, 3);
        const struct {
            TvalType soort;
            int kars;
            int decs;
        } kolommen[kAantal] = {{valExt, 11, 0},   {valExt, 11, 2},     {valInt, 9, 0},     {valInt64, 15, 0},
                               {valPercExt, 3, 2}, {valJaarInt, 4, 0}, {valDatumEE, 8, 0}, {valTekst, 10, 0}};
        for (int k = 0; k < kAantal; ++k) {
            grid->Kolom(k).SetValidatie(kolommen[k].soort);
            grid->Kolom(k).SetMaxKars(static_cast<std::int16_t>(kolommen[k].kars));
            grid->Kolom(k).SetDecs(static_cast<std::uint8_t>(kolommen[k].decs));
        }
        grid->NaLaden();
        laag->addWidget(grid);
        // A list of an amount and a text of 10 characters beside it.
        lijst = new TKolomGrid(this);
        lijst->Model().ZetAfmetingen(2, 3, 2, 3);
        lijst->Kolom(0).SetValidatie(valExt);
        lijst->Kolom(0).SetMaxKars(11);
        lijst->Kolom(1).SetValidatie(valTekst);
        lijst->Kolom(1).SetMaxKars(10);
        lijst->NaLaden();
        laag->addWidget(lijst);
        resize(900, 300);
    }
    TKolomGrid* grid = nullptr;
    TKolomGrid* lijst = nullptr;
};

// Where the caret of a line edit stands.
QPoint Kars(QLineEdit* editor)
{
    return editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

class WaardeWegenInCellen : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        TKolomGrid::Piep = [] {};
    }
    void TearDown() override
    {
        QToolTip::hideText();
        pagina.reset();
    }
    // A fresh page, each of the column's cells showing the figure (in its display form, as it comes from the return).
    void Vul(int kolom, const std::string& waarde)
    {
        QToolTip::hideText();
        NoemNotitie(nullptr, QString());
        pagina.reset();
        HerstelVarList();
        GedeeldeUndoList().Leegmaken();
        pagina = std::make_unique<SoortenPagina>();
        grid = pagina->grid;
        ToonActief(pagina.get());
        for (int r = 0; r < 3; ++r)
            grid->SetCells(kolom, r, grid->Weergave(waarde, kolom));
        meldingen->Wis();
    }
    // A click on the cell: the user enters it, its editor opens on the cell's edit form with the caret at its end.
    void KlikOp(int kolom, int rij)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(kolom, rij).center());
        Verwerk();
        ASSERT_EQ(grid->Model().Current(), (TGridCoord{kolom, rij}));
        ASSERT_TRUE(grid->Editor() && grid->Editor()->hasFocus());
    }
    std::string Waarde(int kolom, int rij) { return StripString(grid->GetCells(kolom, rij), grid->Kolom(kolom)); }
    std::string LaatsteMelding()
    {
        return meldingen->Meldingen().empty() ? std::string() : meldingen->Meldingen().back().tekst;
    }

    ScopedRecordingInteraction meldingen;
    std::unique_ptr<SoortenPagina> pagina;
    TKolomGrid* grid = nullptr;
};

using K = SoortenPagina::Kolom;

// A paste into a cell that holds a figure, by keys, a drop into its editor and a middle click: entered and not typed
// in, the pasted value takes the figure's place (as in a spreadsheet); typed in, the piece goes in at the caret and
// the whole text is read, so a piece never lands beside the figure to make another one.
TEST_F(WaardeWegenInCellen, APasteOverAFigureReplacesItAndAfterTypingTheWholeTextIsRead)
{
    const struct {
        int kolom;
        std::string figuur;   // what the cell holds
        QString getypt;       // typed after entering it (into the emptied cell)
        QString plak;
        std::string waarde;   // what the cell then holds
        QString editor;       // what the editor then shows (empty: its value's edit form)
        std::string notitie;
    } gevallen[] = {
        {K::kEuro, "1000000", {}, QStringLiteral("2.000"), "2000", {}, ""},
        {K::kCenten, "1000000", {}, QStringLiteral("2.000"), "2000,00", {}, ""},
        {K::kGeheel64, "1000000", {}, QStringLiteral("2.000"), "2000", {}, ""},
        {K::kProcent, "0", {}, QStringLiteral("25"), "25,00", {}, ""},
        {K::kJaar, "2021", {}, QStringLiteral("2020"), "2020", {}, ""},
        {K::kDatum, "31122021", {}, QStringLiteral("01-07-2021"), "01/07/2021", {}, ""},
        {K::kGeheel, "1000", {}, QStringLiteral("1,5"), "1000", {},
         "\"1,5\" is geen geheel getal en is niet overgenomen."},
        {K::kEuro, "", QStringLiteral("7"), QStringLiteral(",50"), "8", {}, "\"7,50\" is afgerond op hele euro's: 8."},
        {K::kCenten, "", QStringLiteral("7"), QStringLiteral(",50"), "7,50", {}, ""},
        {K::kEuro, "", QStringLiteral("1000000"), QStringLiteral("2.000"), "", QStringLiteral("1000000"),
         "\"10000002.000\" is geen bedrag en is niet overgenomen."},
        {K::kProcent, "", QStringLiteral("12"), QStringLiteral(",5%"), "12,50", {}, ""},
    };
    struct TWeg {
        const char* naam;
        std::function<void(QLineEdit*, const QString&)> plak;
    };
    // The drop and the middle click land at the caret, where the keys of the other roads paste.
    const TWeg wegen[] = {
        {"Ctrl+V", [](QLineEdit* editor, const QString& tekst) {
             QApplication::clipboard()->setText(tekst);
             QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert", [](QLineEdit* editor, const QString& tekst) {
             QApplication::clipboard()->setText(tekst);
             QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"a drop", [](QLineEdit* editor, const QString& tekst) {
             Laat(editor, tekst, Kars(editor));
         }},
        {"a middle-click paste", [](QLineEdit* editor, const QString& tekst) {
             QApplication::clipboard()->setText(tekst, QClipboard::Selection);
             QTest::mouseClick(editor, Qt::MiddleButton, {}, Kars(editor));
         }},
    };
    for (const TWeg& weg : wegen) {
        if (std::string(weg.naam) == "a middle-click paste" && !SelectieBeschikbaar())
            continue;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(weg.naam) + ": column " + std::to_string(g.kolom) + " holding \"" + g.figuur
                     + "\", typed \"" + g.getypt.toStdString() + "\", pasted \"" + g.plak.toStdString() + "\"");
        Vul(g.kolom, g.figuur);
        KlikOp(g.kolom, 1);
        if (HasFatalFailure())
            return;
        if (!g.getypt.isEmpty()) {
            grid->Editor()->selectAll();
            QTest::keyClicks(grid->Editor(), g.getypt);
        }
        weg.plak(grid->Editor(), g.plak);
        Verwerk();
        EXPECT_EQ(g.waarde, Waarde(g.kolom, 1));
        if (!g.editor.isEmpty()) {
            EXPECT_EQ(g.editor, grid->Editor()->text());
        }
        EXPECT_EQ(g.notitie, ZichtbareNotitie());
        EXPECT_TRUE(meldingen->Meldingen().empty());
    }
    }
}

// The grid's other roads from a text to a figure read the text as leaving the cell reads it: copy down, both currency
// conversions, the calculator's result and a drop on a cell that is not open. A text that is no value leaves the
// cells as they were and says why; decimals past the column's are rounded and said.
TEST_F(WaardeWegenInCellen, CopyDownConversionsTheCalculatorAndADropReadTheOneWay)
{
    struct TWeg {
        const char* naam;
        std::function<void(TKolomGrid*)> doe;
    };
    const auto menu = [](const QString& item) {
        return [item](TKolomGrid* grid) {
            RechtsKlik(grid->Editor());
            KlikMenu(item);
        };
    };
    const auto rekenmachine = [](const QString& toetsen) {
        return [toetsen](TKolomGrid* grid) {
            BijModaalVenster([toetsen](QWidget* venster) { QTest::keyClicks(venster, toetsen); });
            QTest::keyClick(grid->Editor(), Qt::Key_Plus);
            Verwerk();
        };
    };
    const auto drop = [](int rij, const QString& tekst) {
        return [rij, tekst](TKolomGrid* grid) {
            Laat(grid->viewport(), tekst, grid->CellRect(grid->Model().Col(), rij).center());
        };
    };
    const struct {
        TWeg weg;
        int kolom;
        QString getypt;        // typed into row 0 (holding 7) before the road
        std::string rijen[3];  // the column's values after
        std::string melding;   // in the warning
        std::string notitie;
    } gevallen[] = {
        {{"Doorkopieren", menu(QStringLiteral("&Doorkopieren"))}, K::kEuro, QStringLiteral("1.5"), {"1.5", "7", "7"},
         "\"1.5\" is geen bedrag.", ""},
        {{"Doorkopieren", menu(QStringLiteral("&Doorkopieren"))}, K::kEuro, QStringLiteral("1.2345"),
         {"1.2345", "7", "7"}, "\"1.2345\" is geen bedrag.", ""},
        {{"Doorkopieren", menu(QStringLiteral("&Doorkopieren"))}, K::kEuro, QStringLiteral("1.234"),
         {"1234", "1234", "1234"}, "", ""},
        {{"Euro naar gulden", menu(QStringLiteral("&Euro naar gulden"))}, K::kEuro, QStringLiteral("1.5"),
         {"1.5", "7", "7"}, "\"1.5\" is geen bedrag.", ""},
        {{"Gulden naar euro", menu(QStringLiteral("&Gulden naar euro"))}, K::kEuro, QStringLiteral("1,5"),
         {"1", "7", "7"}, "", "\"1,5\" is omgerekend tot 0,68067, afgerond op een heel getal: 1."},
        // The figure shown is converted, not the figure rounded first (2 x 2,20371 would give 4).
        {{"Euro naar gulden", menu(QStringLiteral("&Euro naar gulden"))}, K::kEuro, QStringLiteral("1,5"),
         {"3", "7", "7"}, "", "\"1,5\" is omgerekend tot 3,305565, afgerond op een heel getal: 3."},
        {{"Gulden naar euro", menu(QStringLiteral("&Gulden naar euro"))}, K::kCenten, QStringLiteral("1000"),
         {"453,78", "7,00", "7,00"}, "", ""},
        {{"the calculator", rekenmachine(QStringLiteral("1,5P"))}, K::kGeheel, {}, {"7", "7", "7"}, "",
         "\"8,5\" is geen geheel getal en is niet overgenomen."},
        {{"the calculator", rekenmachine(QStringLiteral("1,5P"))}, K::kEuro, {}, {"9", "7", "7"}, "",
         "\"8,5\" is afgerond op hele euro's: 9."},
        {{"a drop on a closed cell", drop(2, QStringLiteral("2.000"))}, K::kEuro, {}, {"7", "7", "2000"}, "", ""},
        {{"a drop on a closed cell", drop(1, QStringLiteral("1.5"))}, K::kGeheel64, {}, {"7", "7", "7"}, "",
         "\"1.5\" is geen geheel getal en is niet overgenomen."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.weg.naam) + " in column " + std::to_string(g.kolom) + ", typed \""
                     + g.getypt.toStdString() + "\"");
        Vul(g.kolom, "7");
        KlikOp(g.kolom, 0);
        if (HasFatalFailure())
            return;
        if (!g.getypt.isEmpty()) {
            grid->Editor()->selectAll();
            QTest::keyClicks(grid->Editor(), g.getypt);
        }
        g.weg.doe(grid);
        Verwerk();
        const std::string getoond =
            grid->Model().Current() == TGridCoord{g.kolom, 0} ? VanQString(grid->Editor()->text()) : Waarde(g.kolom, 0);
        EXPECT_EQ(g.rijen[0], getoond);
        EXPECT_EQ(g.rijen[1], Waarde(g.kolom, 1));
        EXPECT_EQ(g.rijen[2], Waarde(g.kolom, 2));
        if (g.melding.empty()) {
            EXPECT_TRUE(meldingen->Meldingen().empty()) << LaatsteMelding();
        } else {
            EXPECT_NE(LaatsteMelding().find(g.melding), std::string::npos) << LaatsteMelding();
        }
        EXPECT_EQ(g.notitie, ZichtbareNotitie());
    }
}

// A block pasted into a list grid: only a tab goes to the next column and a line end to the next row; a piece with
// another control character is no value (and a blank in a text); a text longer than its column is cut and said, and
// the lines the grid has no rows for are counted in the note.
TEST_F(WaardeWegenInCellen, ABlockKeepsControlCharactersInTheirPieceAndSaysWhatItCutOrLeftOut)
{
    const struct {
        QString blok;
        std::string euro[3];
        std::string tekst[3];
        std::string notitie;
    } gevallen[] = {
        {QString::fromUtf16(u"12\u000034\tAlfa\u0000Beta", 15), {"7", "7", "7"}, {"Alfa Beta", "", ""},
         "\"12 34\" is geen bedrag en is niet overgenomen."},
        {QStringLiteral("5\tEen omschrijving van meer dan tien tekens"), {"5", "7", "7"}, {"Een omschr", "", ""},
         "\"Een omschrijving van mee...\" is ingekort tot 10 tekens."},
        {QStringLiteral("1\r\n2\r\n3\r\n\r\n") + QStringLiteral("4\r\n").repeated(2999), {"1", "2", "3"},
         {"", "", ""}, "Dit overzicht heeft geen regels meer: 2.999 regels zijn niet overgenomen."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.blok.left(60).toStdString());
        Vul(K::kEuro, "7");
        grid = pagina->lijst;
        for (int r = 0; r < 3; ++r)
            grid->SetCells(0, r, grid->Weergave("7", 0));
        KlikOp(0, 0);
        if (HasFatalFailure())
            return;
        QApplication::clipboard()->setText(g.blok);
        QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
        Verwerk();
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(g.euro[r], Waarde(0, r)) << r;
            EXPECT_EQ(g.tekst[r], Waarde(1, r)) << r;
        }
        EXPECT_EQ(g.notitie, ZichtbareNotitie());
    }
}

// A form with a list of three whole amounts bound to the return and their total, and a field beside it.
struct TLijstVariabelen {
    long double waarden[3] = {2, 5, 9};
    long double totaal = 0;
};

class LijstForm : public THlvBasisForm {
public:
    explicit LijstForm(TLijstVariabelen& v) : var(v)
    {
        auto* laag = new QVBoxLayout(this);
        grid = new TKolomGrid(this);
        grid->Model().ZetAfmetingen(1, 3, 1, 3);
        grid->Kolom(0).SetValidatie(valPosExt);
        grid->Kolom(0).SetMaxKars(11);
        grid->NaLaden();
        laag->addWidget(grid);
        totaal = new TestCalcLabel(this);
        laag->addWidget(totaal);
        ander = new QLineEdit(this);
        laag->addWidget(ander);
        resize(300, 260);
    }
    void InitVarList() override
    {
        THlvBasisForm::InitVarList();
        for (int r = 0; r < 3; ++r)
            KoppelKolomGridExtended(0, r, grid, &var.waarden[r]);
        KoppelCalcLabelExtended(totaal, &var.totaal);
    }
    void CalcPagina() override { var.totaal = var.waarden[0] + var.waarden[1] + var.waarden[2]; }

    TLijstVariabelen& var;
    TKolomGrid* grid = nullptr;
    TestCalcLabel* totaal = nullptr;
    QLineEdit* ander = nullptr;
};

// A text the cell refused never stays on screen as a figure the totals do not count: whatever road leaves the cell
// after the refusal (a key, a click elsewhere, a command of the cell's menu and the key after it), either the cell's
// editor stays open on the refused text, or the cell shows the figure the return holds.
TEST(GeweigerdeTekst, ARefusedTextIsNeverShownAsAFigureTheTotalsDoNotCount)
{
    StartFormsEenheid();
    TKolomGrid::Piep = [] {};
    ScopedRecordingInteraction meldingen;
    const auto rechtsMenu = [](const QString& item) {
        return [item](LijstForm& f) {
            RechtsKlik(f.grid->Editor());
            KlikMenu(item);
        };
    };
    const auto toets = [](Qt::Key k) {
        return [k](LijstForm&) {
            QTest::keyClick(QApplication::focusWidget(), k);
            Verwerk();
        };
    };
    const struct {
        const char* naam;
        std::function<void(LijstForm&)> weg;
    } wegen[] = {
        {"Tab", toets(Qt::Key_Tab)},
        {"Enter", toets(Qt::Key_Return)},
        {"a click on another row", [](LijstForm& f) {
             QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->CellRect(0, 2).center());
             Verwerk();
         }},
        {"a click on another field", [](LijstForm& f) {
             QTest::mouseClick(f.ander, Qt::LeftButton, {}, f.ander->rect().center());
             Verwerk();
         }},
        {"Doorkopieren", rechtsMenu(QStringLiteral("&Doorkopieren"))},
        {"Doorkopieren from the cell's menu", [](LijstForm& f) {
             RechtsKlik(f.grid->viewport());
             KlikMenu(QStringLiteral("&Doorkopieren"));
         }},
        {"Euro naar gulden", rechtsMenu(QStringLiteral("&Euro naar gulden"))},
    };
    // The warning as the recording answers it, and as the real message box that takes the activation from the form
    // while the user reads it and answers it with Enter.
    for (const bool echteMelding : {false, true})
    for (const auto& w : wegen) {
        SCOPED_TRACE(std::string(w.naam) + (echteMelding ? ", the real message" : ""));
        HerstelVarList();
        GedeeldeUndoList().Leegmaken();
        TLijstVariabelen var;
        LijstForm form(var);
        ToonActief(&form);
        QTest::mouseClick(form.grid->viewport(), Qt::LeftButton, {}, form.grid->CellRect(0, 0).center());
        Verwerk();
        ASSERT_TRUE(form.grid->Editor() && form.grid->Editor()->hasFocus());
        form.grid->Editor()->selectAll();
        QTest::keyClicks(form.grid->Editor(), QStringLiteral("1.52"));
        QtUserInteraction scherm;
        UserInteraction* vorige = echteMelding ? InstallUserInteraction(&scherm) : nullptr;
        int echteMeldingen = 0;
        // Every real message is answered with Enter once it shows, for as long as the road and its keys run.
        QTimer beantwoord;
        beantwoord.setInterval(10);
        QObject::connect(&beantwoord, &QTimer::timeout, [&echteMeldingen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                ++echteMeldingen;
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        if (echteMelding)
            beantwoord.start();
        // The road, then Tab, then Tab once more: after each the screen shows what the return holds.
        for (int stap = 0; stap < 3; ++stap) {
            SCOPED_TRACE(stap);
            if (stap == 0)
                w.weg(form);
            else if (QApplication::focusWidget())
                toets(Qt::Key_Tab)(form);
            EXPECT_EQ(var.waarden[0], 2.0L);
            EXPECT_EQ(var.totaal, 16.0L);
            QLineEdit* editor = form.grid->Editor();
            const bool open = editor && editor->isVisible() && form.grid->Model().Current() == TGridCoord{0, 0};
            const std::string getoond = Trim(open ? VanQString(editor->text()) : form.grid->GetCells(0, 0));
            if (getoond == "1.52") {
                EXPECT_TRUE(open) << "the refused text stands in a closed cell";
            } else {
                EXPECT_EQ("2", getoond);
            }
        }
        beantwoord.stop();
        if (echteMelding) {
            InstallUserInteraction(vorige);
            EXPECT_GT(echteMeldingen, 0) << "the refusal was said";
        } else {
            EXPECT_FALSE(meldingen->Meldingen().empty()) << "the refusal was said";
        }
        meldingen->Wis();
        QToolTip::hideText();
    }
}

} // namespace
} // namespace halvorin::test
