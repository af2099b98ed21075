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
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

void Laat(QWidget* doel, const QString& tekst)
{
    QMimeData data;
    data.setText(tekst);
    const QPoint punt = doel->rect().center();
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
        if (std::string(weg.naam) == "a middle-click paste" && !QApplication::clipboard()->supportsSelection())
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
        if (std::string(weg.naam) == "a middle-click paste" && !QApplication::clipboard()->supportsSelection())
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

} // namespace
} // namespace halvorin::test
