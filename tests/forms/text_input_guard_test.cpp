// The guard on every text input: a character Windows-1252 cannot hold is refused in any line edit (typed,
// pasted, by the context menu's paste, from an input method) and removed from an editable multi-line field,
// whatever validator the field had; everything the code page holds passes.

#include "forms/text_input_guard.h"
#include "forms/character_set_field.h"

#include "forms/column_grid.h"
#include "forms/column_grid_rules.h"
#include "forms/form_control_utilities.h"
#include "forms/house_small_controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

#include <vector>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

TEST(TekenWacht, TheFirstCharacterTheCodePageCannotHoldIsNamed)
{
    const struct {
        const char32_t* tekst;
        char32_t verwacht;
    } gevallen[] = {
        {U"", 0},
        {U"Caf\u00E9 \u20AC \u00EB \u0160 \u2122 ?", 0},   // accents, euro, S caron, trade mark, question mark
        {U"\u0081\u008D\u008F\u0090\u009D", 0},            // the five bytes Windows-1252 leaves undefined
        {U"Caf\u00E9 \U0001F600 \u05E9", U'\U0001F600'},
        {U"ab\u05E9\u05DC", U'\u05E9'},
        {U"\u4E2D", U'\u4E2D'},
        {U"\u0100\u0141", 0},                               // A macron, L stroke: kept as their plain letter
        {U"\u0100\u4E2D", U'\u4E2D'},
    };
    for (const auto& g : gevallen) {
        const QString tekst = QString::fromUcs4(g.tekst);
        SCOPED_TRACE(tekst.toStdString());
        EXPECT_EQ(g.verwacht, OnbewaarbaarTeken(tekst));
    }
    // A lone half of a surrogate pair is no character at all.
    EXPECT_NE(0u, OnbewaarbaarTeken(QString(QChar(0xD83D))));
    EXPECT_EQ(QString::fromUcs4(U"Het teken \"\U0001F600\" (U+1F600) kan niet worden opgeslagen en is niet "
                                U"overgenomen."),
              OnbewaarbaarNotitie(U'\U0001F600'));
    EXPECT_EQ(QStringLiteral("Het teken \"\u05E9\" (U+05E9) kan niet worden opgeslagen en is niet overgenomen."),
              OnbewaarbaarNotitie(U'\u05E9'));
}

class TekenWachtVelden : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstalleerTekenWacht();
        InstalleerTekenWacht();   // a second call adds nothing
        venster_.resize(300, 200);
    }
    template <class T>
    T* Veld()
    {
        auto* veld = new T(&venster_);
        veld->resize(280, 180);
        venster_.show();
        veld->setFocus();
        QApplication::processEvents();
        return veld;
    }
    static void Toets(QWidget* w, const QString& tekst)
    {
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, tekst, Qt::NoModifier);
        QApplication::processEvents();
    }

    QWidget venster_;
};

// Every road into a line edit, with and without a validator of its own: a key with a character the code page
// cannot hold adds nothing; a paste, the context menu's paste and an input method's text keep the rest of what
// they bring, and the note names each character left out.
TEST_F(TekenWachtVelden, ALineEditLeavesOutWhatItCannotHoldOnEveryRoadAndKeepsItsOwnValidator)
{
    for (const bool metEigen : {false, true}) {
        SCOPED_TRACE(metEigen ? "with its own validator" : "without a validator");
        auto* veld = Veld<QLineEdit>();
        if (metEigen)
            veld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^x]*")), veld));
        QApplication::processEvents();
        veld->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(veld, QStringLiteral("Caf"));
        Toets(veld, QStringLiteral("\u00E9"));
        Toets(veld, QString::fromUcs4(U"\U0001F600"));
        EXPECT_EQ(QStringLiteral("Caf\u00E9"), veld->text());
        // A letter the code page lacks is taken as its plain letter, as a file's text keeps it.
        Toets(veld, QStringLiteral("\u0141"));
        EXPECT_EQ(QStringLiteral("Caf\u00E9L"), veld->text());
        veld->backspace();
        EXPECT_EQ(QString::fromUcs4(U"Het teken \"\U0001F600\" (U+1F600) kan niet worden opgeslagen en is niet "
                                    U"overgenomen."),
                  LaatsteOnbewaarbaarNotitie());
        // Ctrl+V: the rest of the paste is taken, the caret after it.
        QApplication::clipboard()->setText(QString::fromUcs4(U" Ren\u00E9e \U0001F600 M\u00FCller"));
        QTest::keyClick(veld, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(QStringLiteral("Caf\u00E9 Ren\u00E9e  M\u00FCller"), veld->text());
        EXPECT_EQ(veld->text().size(), veld->cursorPosition());
        EXPECT_TRUE(LaatsteOnbewaarbaarNotitie().contains(QStringLiteral("U+1F600")));
        // The context menu's paste, with two characters left out: both named, each once.
        veld->setText(QStringLiteral("Caf\u00E9"));
        QApplication::clipboard()->setText(QString::fromUcs4(U" \u05E9\u05E9 B.V. \u4E2D"));
        veld->paste();
        EXPECT_EQ(QStringLiteral("Caf\u00E9  B.V. "), veld->text());
        EXPECT_EQ(QString::fromUcs4(U"De tekens \"\u05E9\" (U+05E9), \"\u4E2D\" (U+4E2D) kunnen niet worden "
                                    U"opgeslagen en zijn niet overgenomen."),
                  LaatsteOnbewaarbaarNotitie());
        veld->setText(QStringLiteral("Caf\u00E9"));
        QInputMethodEvent invoer;
        invoer.setCommitString(QStringLiteral("\u4E2D"));
        QApplication::sendEvent(veld, &invoer);
        EXPECT_EQ(QStringLiteral("Caf\u00E9"), veld->text());
        EXPECT_TRUE(LaatsteOnbewaarbaarNotitie().contains(QStringLiteral("U+4E2D")));
        QApplication::clipboard()->setText(QStringLiteral(" \u20ACx"));
        veld->paste();
        // The field's own validator still decides what it holds: it refuses the "x".
        EXPECT_EQ(metEigen ? QStringLiteral("Caf\u00E9") : QStringLiteral("Caf\u00E9 \u20ACx"), veld->text());
        QApplication::clipboard()->setText(QString::fromUcs4(U" \u20AC\U0001F600x"));
        veld->setText(QStringLiteral("Caf\u00E9"));
        veld->paste();
        EXPECT_EQ(metEigen ? QStringLiteral("Caf\u00E9") : QStringLiteral("Caf\u00E9 \u20ACx"), veld->text());
        delete veld;
    }
}

// A line edit holds one line: a paste of columns and lines keeps every part, a space apart, the caret after it;
// a line end at the end of the paste adds nothing. The field's length still holds.
TEST_F(TekenWachtVelden, ALineEditTakesAPastedBlockAsOneLine)
{
    auto* veld = Veld<QLineEdit>();
    struct Geval {
        QString klembord;
        QString tekst;
    };
    for (const Geval& g : std::vector<Geval>{{QStringLiteral("abc\tdef\nghi"), QStringLiteral("<abc def ghi")},
                                             {QStringLiteral("Hal 4\r\nPoort 2\r\n"), QStringLiteral("<Hal 4 Poort 2")},
                                             {QStringLiteral("a\rb\r\n\tc"), QStringLiteral("<a b  c")}}) {
        SCOPED_TRACE(g.klembord.toStdString());
        veld->setText(QStringLiteral("<"));
        QApplication::clipboard()->setText(g.klembord);
        QTest::keyClick(veld, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(g.tekst, veld->text());
        EXPECT_EQ(veld->text().size(), veld->cursorPosition());
    }
    // Pasted inside the text, the caret stands after the paste.
    veld->setText(QStringLiteral("<>"));
    veld->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("x\ty"));
    QTest::keyClick(veld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("<x y>"), veld->text());
    EXPECT_EQ(4, veld->cursorPosition());
    // A field with a length takes no block longer than it: nothing of it, with the note.
    veld->setMaxLength(7);
    veld->clear();
    QApplication::clipboard()->setText(QStringLiteral("abc\tdef\nghi"));
    QTest::keyClick(veld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QString(), veld->text());
    EXPECT_EQ(QStringLiteral("Dit veld bevat ten hoogste 7 tekens; de tekst van 11 tekens is niet overgenomen."),
              LaatsteOnbewaarbaarNotitie());
}

// The note stands inside the window of its field, broken into lines that fit it: a small dialog shows it whole.
TEST(TekenWachtNotitie, TheNoteFitsInsideASmallWindow)
{
    InstalleerTekenWacht();
    QWidget venster;
    venster.setGeometry(100, 100, 260, 120);
    auto* veld = new QLineEdit(&venster);
    veld->setGeometry(150, 10, 100, 24);
    venster.show();
    veld->setFocus();
    QApplication::processEvents();
    QApplication::clipboard()->setText(QString::fromUcs4(U"Ren\u00E9e \U0001F600 \u05D0 M\u00FCller"));
    QTest::keyClick(veld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("Ren\u00E9e   M\u00FCller"), veld->text());
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = w;
    ASSERT_NE(nullptr, tip);
    const QRect binnen(venster.mapToGlobal(QPoint(0, 0)), venster.size());
    EXPECT_TRUE(binnen.contains(tip->geometry().topLeft()) && tip->geometry().right() <= binnen.right())
        << tip->geometry().x() << "," << tip->geometry().y() << " " << tip->width() << " in " << binnen.x() << " "
        << binnen.width();
    EXPECT_GE(tip->height(), 2 * tip->fontMetrics().height()) << "broken into lines";
    // Every word of the note is on the tip.
    auto* label = qobject_cast<QLabel*>(tip);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(LaatsteOnbewaarbaarNotitie().simplified(), label->text().simplified());
    QToolTip::hideText();
}

// An editable multi-line field drops such characters at once, in the same undo step as the paste; a read-only
// one shows what the program gives it.
TEST_F(TekenWachtVelden, AMultiLineFieldDropsThemAndAReadOnlyOneIsLeftAlone)
{
    auto* memo = Veld<QPlainTextEdit>();
    QTest::keyClicks(memo, QStringLiteral("Regel"));
    QApplication::clipboard()->setText(QString::fromUcs4(U" \u00EB\U0001F600\u05E9!"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("Regel \u00EB!"), memo->toPlainText());
    EXPECT_TRUE(LaatsteOnbewaarbaarNotitie().contains(QStringLiteral("U+1F600")));
    memo->undo();
    EXPECT_EQ(QStringLiteral("Regel"), memo->toPlainText());

    // A plain-text field of the text-edit kind is guarded too; a rich-text editor writes RTF, which holds all.
    auto* plat = Veld<QTextEdit>();
    plat->setAcceptRichText(false);
    plat->setFocus();
    Toets(plat, QStringLiteral("\u05E9"));
    QApplication::processEvents();
    EXPECT_EQ(QString(), plat->toPlainText());
    auto* rijk = Veld<QTextEdit>();
    Toets(rijk, QStringLiteral("\u05E9"));
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("\u05E9"), rijk->toPlainText());

    auto* alleenLezen = Veld<QPlainTextEdit>();
    alleenLezen->setReadOnly(true);
    alleenLezen->setPlainText(QStringLiteral("\u05E9"));
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("\u05E9"), alleenLezen->toPlainText());
}

// The roads by which a user or the program puts a text into a field.
enum class Weg { CtrlV, ShiftInsert, ContextMenu, Slepen, MiddenKlik, Programma };

const char* WegNaam(Weg weg)
{
    switch (weg) {
    case Weg::CtrlV: return "Ctrl+V";
    case Weg::ShiftInsert: return "Shift+Insert";
    case Weg::ContextMenu: return "context menu";
    case Weg::Slepen: return "drop";
    case Weg::MiddenKlik: return "middle click";
    case Weg::Programma: return "set by the program";
    }
    return "";
}

QString Tekst(QWidget* veld)
{
    if (auto* regel = qobject_cast<QLineEdit*>(veld))
        return regel->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(veld))
        return p->toPlainText();
    return qobject_cast<QTextEdit*>(veld)->toPlainText();
}

// Where the mouse, drops and the context menu of the field arrive.
QWidget* Oppervlak(QWidget* veld)
{
    if (auto* gebied = qobject_cast<QAbstractScrollArea*>(veld))
        return gebied->viewport();
    return veld;
}

void ZetTekst(QWidget* veld, const QString& tekst)
{
    if (auto* regel = qobject_cast<QLineEdit*>(veld))
        regel->setText(tekst);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(veld))
        p->setPlainText(tekst);
    else
        qobject_cast<QTextEdit*>(veld)->setPlainText(tekst);
    QApplication::processEvents();
}

// The caret at the end of the field's text.
void NaarEinde(QWidget* veld)
{
    if (auto* regel = qobject_cast<QLineEdit*>(veld))
        regel->end(false);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(veld))
        p->moveCursor(QTextCursor::End);
    else
        qobject_cast<QTextEdit*>(veld)->moveCursor(QTextCursor::End);
}

void Plak(QWidget* veld, Weg weg, const QString& tekst)
{
    veld->setFocus();
    QWidget* oppervlak = Oppervlak(veld);
    // A drop and a middle click put the text where they point: at the right of the caret's line, its end.
    QPoint plek(oppervlak->width() - 2, oppervlak->height() / 2);
    if (auto* p = qobject_cast<QPlainTextEdit*>(veld))
        plek.setY(p->cursorRect().center().y());
    else if (auto* t = qobject_cast<QTextEdit*>(veld))
        plek.setY(t->cursorRect().center().y());
    switch (weg) {
    case Weg::CtrlV:
        QApplication::clipboard()->setText(tekst);
        QTest::keyClick(veld, Qt::Key_V, Qt::ControlModifier);
        break;
    case Weg::ShiftInsert:
        QApplication::clipboard()->setText(tekst);
        QTest::keyClick(veld, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Weg::ContextMenu: {
        QApplication::clipboard()->setText(tekst);
        QContextMenuEvent menuVraag(QContextMenuEvent::Mouse, plek, oppervlak->mapToGlobal(plek));
        QApplication::sendEvent(oppervlak, &menuVraag);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(nullptr, menu);
        QAction* plakken = nullptr;
        for (QAction* actie : menu->actions())
            if (actie->objectName() == QLatin1String("edit-paste")
                || actie->text().startsWith(QStringLiteral("&Paste")))
                plakken = actie;
        ASSERT_NE(nullptr, plakken);
        plakken->trigger();
        menu->close();
        break;
    }
    case Weg::Slepen: {
        QMimeData data;
        data.setText(tekst);
        QDragEnterEvent binnen(plek, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(oppervlak, &binnen);
        QDragMoveEvent over(plek, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(oppervlak, &over);
        QDropEvent los(QPointF(plek), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(oppervlak, &los);
        break;
    }
    case Weg::MiddenKlik:
        QApplication::clipboard()->setText(tekst, QClipboard::Selection);
        QTest::mouseClick(oppervlak, Qt::MiddleButton, Qt::NoModifier, plek);
        break;
    case Weg::Programma: ZetTekst(veld, Tekst(veld) + tekst); break;
    }
    QApplication::processEvents();
    QApplication::processEvents();
}

std::vector<Weg> Wegen()
{
    std::vector<Weg> wegen{Weg::CtrlV, Weg::ShiftInsert, Weg::ContextMenu, Weg::Slepen};
    // The platform's mouse selection, where it has one.
    if (QApplication::clipboard()->supportsSelection())
        wegen.push_back(Weg::MiddenKlik);
    return wegen;
}

// A text field keeps no control character: a NUL, a vertical tab, a form feed, a record separator, a next-line
// or DEL between two words becomes a space (so the words stay apart, nothing is joined), on every road into a
// line edit, a plain-text field and the house memo, also where the program sets the text. A multi-line field
// keeps its tabs and line breaks.
TEST_F(TekenWachtVelden, NoTextFieldKeepsAControlCharacterOnAnyRoad)
{
    const QString stuur = QStringLiteral("a") + QChar(0) + QStringLiteral("b\vc\fd") + QChar(0x1E)
                          + QStringLiteral("e") + QChar(0x85) + QStringLiteral("f") + QChar(0x7F) + QStringLiteral("g");
    struct Veldsoort {
        const char* naam;
        QWidget* veld;
        bool eenRegel;
    };
    auto* memo = Veld<THlvMemo>();
    auto* plat = Veld<QTextEdit>();
    plat->setAcceptRichText(false);
    const Veldsoort velden[] = {
        {"line edit", Veld<QLineEdit>(), true},
        {"plain-text field", Veld<QPlainTextEdit>(), false},
        {"house memo", memo, false},
        {"text edit of plain text", plat, false},
    };
    std::vector<Weg> wegen = Wegen();
    wegen.push_back(Weg::Programma);
    for (const Veldsoort& v : velden) {
        for (const Weg weg : wegen) {
            SCOPED_TRACE(std::string(v.naam) + ", " + WegNaam(weg));
            // A drop goes where it points: into an empty field, so that only what it brings is compared.
            const QString voor = weg == Weg::Slepen ? QString() : QStringLiteral("<");
            ZetTekst(v.veld, voor);
            NaarEinde(v.veld);
            Plak(v.veld, weg, stuur);
            EXPECT_EQ(voor + QStringLiteral("a b c d e f g"), Tekst(v.veld));
            ZetTekst(v.veld, voor);
            NaarEinde(v.veld);
            Plak(v.veld, weg, QStringLiteral("x\ty\nz"));
            EXPECT_EQ(voor + (v.eenRegel ? QStringLiteral("x y z") : QStringLiteral("x\ty\nz")), Tekst(v.veld));
        }
    }
}

// A line edit with a length of its own (a dialog's name field) takes a paste, a drop or a middle-click paste that
// would make it longer not at all, with the note a memo gives: Qt would cut it to the length without a word. What
// fits is taken, a selection it replaces counted out; a control character in it stands as a space.
TEST_F(TekenWachtVelden, ALineEditWithALengthRefusesALongerPasteOnEveryRoad)
{
    auto* veld = Veld<QLineEdit>();
    veld->setMaxLength(20);
    struct Geval {
        const char* naam;
        QString vooraf;
        QString plak;
        QString tekst;     // the field's text after
        QString notitie;   // the note, where the paste is refused
    };
    const Geval gevallen[] = {
        {"longer than the field", QStringLiteral("Alfa "), QStringLiteral("Beta Gamma Delta B.V."),
         QStringLiteral("Alfa "),
         QStringLiteral("Dit veld bevat ten hoogste 20 tekens; de tekst van 21 tekens is niet overgenomen.")},
        {"up to the length", QStringLiteral("Alfa "), QStringLiteral("Beta Gamma Zeta"),
         QStringLiteral("Alfa Beta Gamma Zeta"), {}},
        {"control characters as spaces", QString(), QStringLiteral("Alfa") + QChar(0) + QStringLiteral("Beta\vGamma BV"),
         QStringLiteral("Alfa Beta Gamma BV"), {}},
    };
    for (const Geval& g : gevallen) {
        for (const Weg weg : Wegen()) {
            SCOPED_TRACE(std::string(g.naam) + ", " + WegNaam(weg));
            ZetTekst(veld, g.vooraf);
            NaarEinde(veld);
            NoemNotitie(nullptr, QString());
            Plak(veld, weg, g.plak);
            // A drop goes where it points, at the end of the text here.
            EXPECT_EQ(g.tekst, Tekst(veld));
            if (!g.notitie.isEmpty()) {
                EXPECT_EQ(g.notitie, LaatsteOnbewaarbaarNotitie());
            }
        }
    }
    // A selection that the paste replaces leaves room for it.
    ZetTekst(veld, QStringLiteral("Alfa Beta Gamma"));
    veld->setFocus();
    veld->setSelection(5, 10);
    Plak(veld, Weg::CtrlV, QStringLiteral("Omega Delta Eta"));
    EXPECT_EQ(QStringLiteral("Alfa Omega Delta Eta"), Tekst(veld));
}

// A field with a character set and a length (a nine-digit number) judges a paste on every road by the characters
// it keeps: a number with spaces or dots between its groups fits, and one still longer is cut to the length with
// the note that says so.
TEST_F(TekenWachtVelden, AFieldWithACharacterSetMeasuresAPasteByWhatItKeeps)
{
    auto* veld = Veld<QLineEdit>();
    veld->setMaxLength(9);
    BeperkTotTekens(veld, kCijferTekens);
    const QString notitie = QStringLiteral("tekens");
    struct Geval {
        QString vooraf;
        QString plak;
        bool afgekapt;
    };
    const Geval gevallen[] = {
        {QString(), QStringLiteral("123 456 782"), false},
        {QString(), QStringLiteral("123.456.782"), false},
        {QStringLiteral("12"), QStringLiteral("3 456 782"), false},
        {QString(), QStringLiteral("123.456.782.9"), true},
    };
    for (const Geval& g : gevallen) {
        for (const Weg weg : Wegen()) {
            SCOPED_TRACE((g.plak + QStringLiteral(", ")).toStdString() + WegNaam(weg));
            ZetTekst(veld, g.vooraf);
            NaarEinde(veld);
            NoemNotitie(nullptr, QString());
            Plak(veld, weg, g.plak);
            EXPECT_EQ(QStringLiteral("123456782"), Tekst(veld));
            EXPECT_EQ(g.afgekapt, LaatsteOnbewaarbaarNotitie().contains(QStringLiteral("ten hoogste 9")))
                << LaatsteOnbewaarbaarNotitie().toStdString();
        }
    }
}

// A grid of one text cell (a dialog's name field) is a field of one line: a pasted control character stands as a
// space there too, so that the words it kept apart are not joined.
TEST_F(TekenWachtVelden, AOneCellTextGridTakesAControlCharacterAsASpace)
{
    StartFormsEenheid();
    const QString stuur = QStringLiteral("Alfa") + QChar(0) + QStringLiteral("Beta\vGamma\fBV");
    for (const TvalType soort : {valTekst, valTekstMetAcc}) {
        for (const Weg weg : {Weg::CtrlV, Weg::ShiftInsert}) {
            SCOPED_TRACE(std::to_string(soort) + ", " + WegNaam(weg));
            auto* grid = new TKolomGrid(&venster_);
            grid->Model().ZetAfmetingen(1, 1, 1, 1);
            grid->Kolom(0).SetValidatie(soort);
            grid->Kolom(0).SetMaxKars(40);
            grid->NaLaden();
            grid->resize(280, 30);
            venster_.show();
            grid->setFocus();
            grid->StuurNaarCel(0, 0);
            QApplication::processEvents();
            ASSERT_NE(nullptr, grid->Editor());
            Plak(grid->Editor(), weg, stuur);
            QTest::keyClick(grid->Editor(), Qt::Key_Tab);
            EXPECT_EQ("Alfa Beta Gamma BV", StripString(grid->GetCells(0, 0), grid->Kolom(0)));
            delete grid;
        }
    }
}

// A memo takes what its column holds: a paste, a drop or a key that would make it longer is refused whole, with
// a note that says how much the field holds, and the field keeps what it had; a clipboard of 50 MB is answered
// at once. The house memo counts a line break as the CR LF it is stored as. A field without a length of its own
// takes the program's largest.
TEST_F(TekenWachtVelden, AMemoRefusesAPasteLongerThanItsColumn)
{
    auto* memo = Veld<THlvMemo>();
    ZetMaxTekens(memo, 255);
    auto* plat = Veld<QPlainTextEdit>();
    ZetMaxTekens(plat, 255);
    auto* vrij = Veld<QTextEdit>();
    vrij->setAcceptRichText(false);
    const QString groot(50'500'000, QLatin1Char('x'));
    struct Geval {
        const char* naam;
        QWidget* veld;
        QString vooraf;
        QString plak;
        bool genomen;
        QString notitie;
    };
    const QString bijna(252, QLatin1Char('m'));
    const Geval gevallen[] = {
        {"50 MB into a memo of 255", plat, QStringLiteral("Uitstel"), groot, false,
         QStringLiteral("Dit veld bevat ten hoogste 255 tekens; de tekst van 50.500.000 tekens is niet overgenomen.")},
        {"50 MB into the house memo", memo, QStringLiteral("Uitstel"), groot, false,
         QStringLiteral("Dit veld bevat ten hoogste 255 tekens; de tekst van 50.500.000 tekens is niet overgenomen.")},
        {"50 MB into a field without a length", vrij, QStringLiteral("Brief"), groot, false,
         QStringLiteral("Dit veld bevat ten hoogste 65.535 tekens; de tekst van 50.500.000 tekens is niet "
                        "overgenomen.")},
        {"up to the length", plat, bijna, QStringLiteral("a\nb"), true, {}},
        {"one past it as CR LF", memo, bijna, QStringLiteral("a\nb"), false,
         QStringLiteral("Dit veld bevat ten hoogste 255 tekens; de tekst van 4 tekens is niet overgenomen.")},
        {"a selection it replaces counts out", memo, bijna + QStringLiteral("zzz"), QStringLiteral("abc"), true, {}},
    };
    for (const Geval& g : gevallen) {
        for (const Weg weg : Wegen()) {
            SCOPED_TRACE(std::string(g.naam) + ", " + WegNaam(weg));
            ZetTekst(g.veld, g.vooraf);
            NaarEinde(g.veld);
            const bool vervang = g.vooraf.endsWith(QStringLiteral("zzz"));
            if (vervang && (weg == Weg::Slepen || weg == Weg::MiddenKlik))
                continue;   // a drop and a middle click add at their point, they replace no selection
            if (vervang) {
                for (int i = 0; i < 3; ++i)
                    qobject_cast<QPlainTextEdit*>(g.veld)->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
            }
            Plak(g.veld, weg, g.plak);
            if (!g.genomen) {
                EXPECT_EQ(g.vooraf, Tekst(g.veld));
                EXPECT_EQ(g.notitie, LaatsteOnbewaarbaarNotitie());
            } else if (!vervang) {
                EXPECT_EQ(g.vooraf + g.plak, Tekst(g.veld));
            } else {
                EXPECT_EQ(bijna + QStringLiteral("abc"), Tekst(g.veld));
            }
        }
    }
    QApplication::clipboard()->clear();

    // A key at a full memo is refused with the note, also the line break that the memo stores as two.
    ZetTekst(memo, QString(254, QLatin1Char('m')));
    memo->setFocus();
    NaarEinde(memo);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(QString(254, QLatin1Char('m')), memo->toPlainText());
    EXPECT_EQ(QStringLiteral("Dit veld bevat ten hoogste 255 tekens."), LaatsteOnbewaarbaarNotitie());
    QTest::keyClick(memo, Qt::Key_X);
    EXPECT_EQ(QString(254, QLatin1Char('m')) + QStringLiteral("x"), memo->toPlainText());
    QTest::keyClick(memo, Qt::Key_Y);
    EXPECT_EQ(255, memo->toPlainText().size());
    // A stored text longer than the length is shown whole.
    ZetTekst(memo, QString(300, QLatin1Char('s')));
    EXPECT_EQ(300, memo->toPlainText().size());
}

} // namespace
} // namespace halvorin::test
