#include "forms/text_input_guard.h"

#include "foundation/kept_characters.h"
#include "foundation/later_calls.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <vector>

namespace halvorin {

namespace {

QString& Laatste()
{
    static QString notitie;
    return notitie;
}

// The code point that starts at position i of the UTF-16 text, and its length there (1 or 2).
char32_t CodePunt(const QString& tekst, qsizetype i, qsizetype& lengte)
{
    const QChar c = tekst.at(i);
    lengte = 1;
    if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate()) {
        lengte = 2;
        return QChar::surrogateToUcs4(c, tekst.at(i + 1));
    }
    return c.unicode();
}

// What the field keeps of a character Windows-1252 lacks: its plain form (kept_characters.h), empty without one.
QString BewaarbareVorm(char32_t cp)
{
    const std::string vorm = Cp1252Vorm(cp);
    return vorm == "?" ? QString() : NaarQString(vorm);
}

// Whether the text holds a character Windows-1252 lacks (one with a plain form among them).
bool BuitenCodeTabel(const QString& tekst)
{
    for (qsizetype i = 0; i < tekst.size();) {
        qsizetype lengte = 1;
        if (!InCp1252(CodePunt(tekst, i, lengte)))
            return true;
        i += lengte;
    }
    return false;
}

bool HeeftStuurteken(const QString& tekst, bool tabMag)
{
    for (const QChar c : tekst)
        if (IsStuurteken(c.unicode()) && !(tabMag && c == QLatin1Char('\t')))
            return true;
    return false;
}

bool HeeftRegelScheiding(const QString& tekst)
{
    for (const QChar c : tekst)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// Refuses what Windows-1252 cannot hold and hands every other text to the validator the field had before.
class TTekenValidator final : public QValidator {
public:
    TTekenValidator(QLineEdit* veld, QValidator* binnen) : QValidator(veld), veld_(veld), binnen_(binnen) {}

    State validate(QString& invoer, int& pos) const override
    {
        // A control character (a NUL, a vertical tab, a next-line ...) becomes a space first: nothing the field
        // cannot show is kept, and what it stood between stays apart.
        if (HeeftStuurteken(invoer, false))
            invoer = StuurtekensAlsSpatie(invoer);
        // What the field cannot hold is left out of the new text (a paste keeps the rest), a character with a
        // plain form the code page holds becomes that form; the caret keeps its place in what remains.
        if (BuitenCodeTabel(invoer)) {
            const QString voor = NeemBewaarbaarOver(nullptr, invoer.left(pos));
            invoer = NeemBewaarbaarOver(veld_, invoer);
            pos = static_cast<int>(voor.size());
        }
        // A line edit holds one line: a pasted text's tabs and line breaks become spaces.
        if (HeeftRegelScheiding(invoer)) {
            pos = static_cast<int>(OpEenRegel(invoer.left(pos)).size());
            invoer = OpEenRegel(invoer);
        }
        return binnen_ ? binnen_->validate(invoer, pos) : Acceptable;
    }
    void fixup(QString& invoer) const override
    {
        if (binnen_)
            binnen_->fixup(invoer);
    }

private:
    QPointer<QLineEdit> veld_;
    QPointer<QValidator> binnen_;
};

void BewaakRegel(QLineEdit* veld)
{
    // A spin box's field takes its numbers through the spin box's own check.
    if (qobject_cast<QAbstractSpinBox*>(veld->parentWidget()))
        return;
    const QValidator* huidig = veld->validator();
    if (dynamic_cast<const TTekenValidator*>(huidig))
        return;
    veld->setValidator(new TTekenValidator(veld, const_cast<QValidator*>(huidig)));
}

// The note broken into lines no wider than the width, at the blanks (a word wider than that stands alone).
QString Ombroken(const QString& notitie, const QFontMetrics& maat, int breedte)
{
    QStringList regels;
    QString regel;
    for (const QString& woord : notitie.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString langer = regel.isEmpty() ? woord : regel + QLatin1Char(' ') + woord;
        if (!regel.isEmpty() && maat.horizontalAdvance(langer) > breedte) {
            regels << regel;
            regel = woord;
        } else {
            regel = langer;
        }
    }
    if (!regel.isEmpty())
        regels << regel;
    return regels.join(QLatin1Char('\n'));
}

// Beeps and shows the note under the field, inside the field's window: broken into lines that fit its width and
// moved left where it would pass its right edge, so that a small dialog shows it whole.
void ToonNotitie(QWidget* bij, const QString& notitie, bool piep = true)
{
    Laatste() = notitie;
    if (piep)
        QApplication::beep();
    if (!bij)
        return;
    constexpr int kRand = 8;         // from the window's edges
    constexpr int kTipKader = 12;    // the tip's own margins and frame
    const QWidget* venster = bij->window();
    const QRect binnen(venster->mapToGlobal(QPoint(0, 0)), venster->size());
    const QFontMetrics maat(QToolTip::font());
    const int ruimte = std::max(binnen.width() - 2 * kRand - kTipKader, maat.averageCharWidth() * 20);
    const QString tekst = Ombroken(notitie, maat, ruimte);
    int breedte = 0;
    for (const QString& regel : tekst.split(QLatin1Char('\n')))
        breedte = std::max(breedte, maat.horizontalAdvance(regel));
    QPoint plek = bij->mapToGlobal(QPoint(0, bij->height()));
    plek.setX(std::max(binnen.left() + kRand, std::min(plek.x(), binnen.right() - kRand - kTipKader - breedte)));
    // The tip stands a little to the right of and below the point it is given (where a mouse pointer would be).
    plek -= QPoint(2, 16);
    QToolTip::showText(plek, tekst, bij);
}

QTextDocument* Document(QWidget* veld)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(veld))
        return p->isReadOnly() ? nullptr : p->document();
    if (auto* t = qobject_cast<QTextEdit*>(veld))
        return t->isReadOnly() || t->acceptRichText() ? nullptr : t->document();
    return nullptr;
}

// The document's own marks of paragraphs and objects, which are no characters of its text.
bool IsDocumentTeken(char32_t cp)
{
    return cp == QChar::ParagraphSeparator || cp == QChar::LineSeparator || cp == QChar::ObjectReplacementCharacter
           || cp == 0xFDD0 || cp == 0xFDD1;
}

// Replaces in the multi-line field what Windows-1252 cannot hold by its plain form, or removes it where it has
// none, as part of the edit that brought it (one undo takes both back), and names what was removed.
void SchoonTekstVeld(QWidget* veld)
{
    QTextDocument* document = Document(veld);
    if (!document)
        return;
    const QString tekst = document->toRawText();
    struct TPlek {
        qsizetype begin, lengte;
        QString vorm;
    };
    std::vector<TPlek> plekken;
    std::vector<char32_t> tekens;
    for (qsizetype i = 0; i < tekst.size();) {
        qsizetype lengte = 1;
        const char32_t cp = CodePunt(tekst, i, lengte);
        if (IsStuurteken(cp) && cp != U'\t') {
            // A control character (the tab aside) becomes a space, as in a field of one line.
            plekken.push_back({i, lengte, QStringLiteral(" ")});
        } else if (!InCp1252(cp) && !IsDocumentTeken(cp)) {
            const QString vorm = BewaarbareVorm(cp);
            if (vorm.isEmpty() && std::find(tekens.begin(), tekens.end(), cp) == tekens.end())
                tekens.push_back(cp);
            plekken.push_back({i, lengte, vorm});
        }
        i += lengte;
    }
    if (plekken.empty())
        return;
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    for (auto it = plekken.rbegin(); it != plekken.rend(); ++it) {
        cursor.setPosition(static_cast<int>(it->begin));
        cursor.setPosition(static_cast<int>(it->begin + it->lengte), QTextCursor::KeepAnchor);
        cursor.insertText(it->vorm);
    }
    cursor.endEditBlock();
    if (!tekens.empty())
        ToonNotitie(veld, OnbewaarbaarNotitie(tekens));
}

constexpr const char* kMaxTekens = "hlvMaxTekens";
constexpr const char* kRegeleindeDubbel = "hlvRegeleindeDubbel";

// The characters a text takes as the field stores it: a line break (CR LF, CR, LF or a Unicode line or
// paragraph separator) is one, or two where the field keeps CR LF.
qsizetype OpgeslagenLengte(const QString& tekst, bool dubbel)
{
    if (!dubbel)
        return tekst.size() - tekst.count(QStringLiteral("\r\n"));
    qsizetype lengte = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c == QLatin1Char('\r') && i + 1 < tekst.size() && tekst.at(i + 1) == QLatin1Char('\n'))
            continue;   // its LF counts the break
        const bool regeleinde = c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator
                                || c == QChar::ParagraphSeparator;
        lengte += regeleinde ? 2 : 1;
    }
    return lengte;
}

bool RegeleindeDubbel(const QWidget* veld)
{
    return veld->property(kRegeleindeDubbel).toBool();
}

// What the field holds now, as stored: the document's characters (each paragraph mark one) and, where line ends
// count twice, its line breaks once more.
qsizetype VeldLengte(const QWidget* veld, const QTextDocument* document)
{
    const qsizetype tekens = document->characterCount() - 1;
    return tekens + (RegeleindeDubbel(veld) ? document->blockCount() - 1 : 0);
}

QString GeselecteerdeTekst(QWidget* veld)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(veld))
        return p->textCursor().selectedText();
    if (auto* t = qobject_cast<QTextEdit*>(veld))
        return t->textCursor().selectedText();
    return {};
}

QString Getal(qsizetype n)
{
    return QLocale(QLocale::Dutch, QLocale::Netherlands).toString(static_cast<qlonglong>(n));
}

// True, with the beep and the note, when erbij in place of vervangen makes the field longer than it takes.
bool WeigerTeLang(QWidget* veld, const QTextDocument* document, const QString& erbij, const QString& vervangen,
                  bool getypt)
{
    const bool dubbel = RegeleindeDubbel(veld);
    const qsizetype nieuw = OpgeslagenLengte(erbij, dubbel);
    if (nieuw == 0)
        return false;
    const int maximum = MaxTekens(veld);
    if (VeldLengte(veld, document) - OpgeslagenLengte(vervangen, dubbel) + nieuw <= maximum)
        return false;
    if (getypt)
        ToonNotitie(veld, QStringLiteral("Dit veld bevat ten hoogste %1 tekens.").arg(Getal(maximum)));
    else
        ToonNotitie(veld, QStringLiteral("Dit veld bevat ten hoogste %1 tekens; de tekst van %2 tekens is niet "
                                         "overgenomen.")
                              .arg(Getal(maximum), Getal(nieuw)));
    return true;
}

void Plak(QWidget* veld)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(veld))
        p->paste();
    else if (auto* t = qobject_cast<QTextEdit*>(veld))
        t->paste();
}

// The editable plain-text field an event is for: the field itself (keys) or its viewport (the mouse, drops and
// the context menu arrive there).
QWidget* TekstVeldVan(QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    if (Document(w))
        return w;
    auto* gebied = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
    return gebied && gebied->viewport() == w && Document(gebied) ? gebied : nullptr;
}

// The field's own context menu, whose "Plakken" passes the length check first.
bool ToonContextMenu(QWidget* veld, QContextMenuEvent* e)
{
    if (veld->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    QMenu* menu = nullptr;
    if (auto* p = qobject_cast<QPlainTextEdit*>(veld))
        menu = p->createStandardContextMenu(e->pos());
    else if (auto* t = qobject_cast<QTextEdit*>(veld))
        menu = t->createStandardContextMenu(e->pos());
    if (!menu)
        return false;
    for (QAction* actie : menu->actions()) {
        if (actie->objectName() != QLatin1String("edit-paste"))
            continue;
        QObject::disconnect(actie, &QAction::triggered, nullptr, nullptr);
        QPointer<QWidget> w(veld);
        QObject::connect(actie, &QAction::triggered, veld, [w] {
            if (w && !WeigerTeLangePlak(w))
                Plak(w);
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
    e->accept();
    return true;
}

// Every road by which a user adds text to a plain-text field: true when the event is refused (taken here).
bool BewaakLengte(QWidget* veld, QObject* object, QEvent* e)
{
    QTextDocument* document = Document(veld);
    switch (e->type()) {
    case QEvent::KeyPress: {
        const auto* toets = static_cast<QKeyEvent*>(e);
        if (toets->matches(QKeySequence::Paste))
            return WeigerTeLangePlak(veld);
        const Qt::KeyboardModifiers mods = toets->modifiers();
        QString erbij;
        if ((toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter) && !(mods & Qt::ControlModifier))
            erbij = QStringLiteral("\n");
        else if (!toets->text().isEmpty() && toets->text().at(0).isPrint()
                 && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
            erbij = toets->text();
        return WeigerTeLang(veld, document, erbij, GeselecteerdeTekst(veld), true);
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        // A move inside the field keeps its length.
        if (drop->source() == veld || drop->source() == object || !drop->mimeData()->hasText())
            return false;
        if (!WeigerTeLang(veld, document, drop->mimeData()->text(), {}, false))
            return false;
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* muis = static_cast<QMouseEvent*>(e);
        return muis->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
               && WeigerTeLangePlak(veld, true);
    }
    case QEvent::ContextMenu: return ToonContextMenu(veld, static_cast<QContextMenuEvent*>(e));
    default: return false;
    }
}

// The largest length Qt gives a line edit of its own: a field with a smaller one has a length set for it.
constexpr int kQtRegelLengte = 32767;

// A line edit with a length of its own whose pastes the guard checks: Qt cuts a longer paste to the length
// before any validator sees it, so the check comes before Qt takes the paste. A field that reads its pastes
// itself (a grid's editor, a date field, a field with a character set) says so with kEigenPlak.
bool IsBegrensdeRegel(const QLineEdit* regel)
{
    return regel->maxLength() < kQtRegelLengte && !regel->isReadOnly() && !regel->property(kEigenPlak).toBool();
}

// True, with the beep and the note, when erbij (as a line edit takes it: on one line) in place of the selection
// makes the field longer than its length; the field is left as it was.
bool WeigerTeLangeRegel(QLineEdit* regel, const QString& erbij, bool selectieWeg)
{
    const qsizetype nieuw = OpEenRegel(erbij).size();
    const qsizetype blijft = regel->text().size() - (selectieWeg ? regel->selectedText().size() : 0);
    if (nieuw == 0 || blijft + nieuw <= regel->maxLength())
        return false;
    ToonNotitie(regel, QStringLiteral("Dit veld bevat ten hoogste %1 tekens; de tekst van %2 tekens is niet "
                                      "overgenomen.")
                           .arg(Getal(regel->maxLength()), Getal(nieuw)));
    return true;
}

// Every road by which a paste reaches a line edit with a length: true when the event is refused (taken here).
bool BewaakRegelLengte(QLineEdit* regel, QEvent* e)
{
    QClipboard* klembord = QGuiApplication::clipboard();
    switch (e->type()) {
    case QEvent::KeyPress:
        return static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)
               && WeigerTeLangeRegel(regel, klembord->text(), true);
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        if (drop->source() == regel || !drop->mimeData()->hasText()
            || !WeigerTeLangeRegel(regel, drop->mimeData()->text(), false))
            return false;
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton && klembord->supportsSelection()
               && WeigerTeLangeRegel(regel, klembord->text(QClipboard::Selection), false);
    case QEvent::ContextMenu: {
        if (regel->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        auto* menu = regel->createStandardContextMenu();
        for (QAction* actie : menu->actions()) {
            // Known by its name, or by its caption where the platform names no action.
            if (actie->objectName() != QLatin1String("edit-paste")
                && actie->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste"))
                continue;
            QObject::disconnect(actie, &QAction::triggered, nullptr, nullptr);
            QPointer<QLineEdit> w(regel);
            QObject::connect(actie, &QAction::triggered, regel, [w] {
                if (w && !WeigerTeLangeRegel(w, QGuiApplication::clipboard()->text(), true))
                    w->paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        e->accept();
        return true;
    }
    default: return false;
    }
}

void BewaakTekstVeld(QWidget* veld, QTextDocument* document)
{
    if (veld->property("hlvTekenWacht").toBool())
        return;
    veld->setProperty("hlvTekenWacht", true);
    QPointer<QWidget> w(veld);
    QObject::connect(document, &QTextDocument::contentsChange, veld, [w, document](int positie, int, int erbij) {
        if (!w || erbij <= 0 || Document(w) != document)
            return;
        // A user's change that made the text longer than the field takes (by a road no check above saw) is
        // taken back whole; a text the program puts in (without undo) is left as it is.
        if (document->isUndoRedoEnabled() && VeldLengte(w, document) > MaxTekens(w)) {
            Straks(w.data(), [w, document] {
                if (!w || Document(w) != document || VeldLengte(w, document) <= MaxTekens(w)
                    || !document->isUndoAvailable())
                    return;
                document->undo();
                ToonNotitie(w, QStringLiteral("Dit veld bevat ten hoogste %1 tekens; de tekst is niet overgenomen.")
                                   .arg(Getal(MaxTekens(w))));
            });
            return;
        }
        QString nieuw;
        for (int i = positie; i < positie + erbij; ++i)
            nieuw += document->characterAt(i);
        if (!BuitenCodeTabel(nieuw) && !HeeftStuurteken(nieuw, true))
            return;
        // Changing the document inside its own change notice is not allowed: the cleaning follows at once.
        Straks(w.data(), [w] {
            if (w)
                SchoonTekstVeld(w);
        });
    });
}

class TTekenWacht final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* e) override
    {
        // Every field is seen before it can take input: when it is polished for showing, when it gets the focus,
        // and before each key, input-method text, context menu or drop (a validator the program set after an
        // earlier look is wrapped then).
        const QEvent::Type soort = e->type();
        if (soort == QEvent::Polish || soort == QEvent::FocusIn || soort == QEvent::KeyPress
            || soort == QEvent::InputMethod || soort == QEvent::ContextMenu || soort == QEvent::DragEnter) {
            if (auto* veld = qobject_cast<QLineEdit*>(object))
                BewaakRegel(veld);
            else if (auto* p = qobject_cast<QPlainTextEdit*>(object))
                BewaakTekstVeld(p, p->document());
            else if (auto* t = qobject_cast<QTextEdit*>(object))
                BewaakTekstVeld(t, t->document());
        }
        if (soort == QEvent::KeyPress || soort == QEvent::Drop || soort == QEvent::MouseButtonRelease
            || soort == QEvent::ContextMenu) {
            if (QWidget* veld = TekstVeldVan(object))
                return BewaakLengte(veld, object, e);
            if (auto* regel = qobject_cast<QLineEdit*>(object); regel && IsBegrensdeRegel(regel))
                return BewaakRegelLengte(regel, e);
        }
        return false;
    }
};

} // namespace

char32_t OnbewaarbaarTeken(const QString& tekst)
{
    for (qsizetype i = 0; i < tekst.size();) {
        qsizetype lengte = 1;
        const char32_t cp = CodePunt(tekst, i, lengte);
        if (!InCp1252(cp) && BewaarbareVorm(cp).isEmpty())
            return cp;
        i += lengte;
    }
    return 0;
}

namespace {

QString TekenMetCode(char32_t teken)
{
    const QString code = QString::number(static_cast<uint>(teken), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("\"%1\" (U+%2)").arg(QString::fromUcs4(&teken, 1), code);
}

} // namespace

QString OnbewaarbaarNotitie(char32_t teken)
{
    return QStringLiteral("Het teken %1 kan niet worden opgeslagen en is niet overgenomen.").arg(TekenMetCode(teken));
}

namespace {

QString VolVeldNotitie(int lengte)
{
    return QStringLiteral("Dit veld bevat ten hoogste %1 tekens.").arg(lengte);
}

QString Genoemd(const std::vector<char32_t>& tekens)
{
    QStringList genoemd;
    for (const char32_t teken : tekens)
        genoemd << TekenMetCode(teken);
    return genoemd.join(QStringLiteral(", "));
}

} // namespace

QString OnbewaarbaarNotitie(const std::vector<char32_t>& tekens)
{
    if (tekens.size() == 1)
        return OnbewaarbaarNotitie(tekens.front());
    return QStringLiteral("De tekens %1 kunnen niet worden opgeslagen en zijn niet overgenomen.").arg(Genoemd(tekens));
}

QString WeggelatenNotitie(const std::vector<char32_t>& onbewaarbaar, const std::string& nietToegestaan, int afgekaptOp,
                          const QString& stukken)
{
    QStringList zinnen;
    if (!onbewaarbaar.empty())
        zinnen << OnbewaarbaarNotitie(onbewaarbaar);
    std::vector<char32_t> geweigerd;
    for (const char c : nietToegestaan) {
        const char32_t teken = Cp1252ToCodePoint(static_cast<unsigned char>(c));
        if (std::find(geweigerd.begin(), geweigerd.end(), teken) == geweigerd.end())
            geweigerd.push_back(teken);
    }
    if (geweigerd.size() == 1)
        zinnen << QStringLiteral("Het teken %1 is in dit veld niet toegestaan en is niet overgenomen.")
                      .arg(TekenMetCode(geweigerd.front()));
    else if (!geweigerd.empty())
        zinnen << QStringLiteral("De tekens %1 zijn in dit veld niet toegestaan en zijn niet overgenomen.")
                      .arg(Genoemd(geweigerd));
    if (!stukken.isEmpty())
        zinnen << stukken;
    if (afgekaptOp > 0)
        zinnen << VolVeldNotitie(afgekaptOp);
    return zinnen.join(QLatin1Char(' '));
}

bool NoemWeggelaten(QWidget* bij, const std::vector<char32_t>& onbewaarbaar, const std::string& nietToegestaan,
                    int afgekaptOp, const QString& stukken)
{
    const QString notitie = WeggelatenNotitie(onbewaarbaar, nietToegestaan, afgekaptOp, stukken);
    if (notitie.isEmpty())
        return false;
    ToonNotitie(bij, notitie);
    return true;
}

bool WeigerOnbewaarbaar(QWidget* bij, const QString& tekst)
{
    const char32_t teken = OnbewaarbaarTeken(tekst);
    if (teken == 0)
        return false;
    ToonNotitie(bij, OnbewaarbaarNotitie(teken));
    return true;
}

void NoemGeweigerdTeken(QWidget* bij, char32_t teken)
{
    ToonNotitie(bij, QStringLiteral("Het teken %1 is in dit veld niet toegestaan.").arg(TekenMetCode(teken)), false);
}

QString NeemBewaarbaarOver(const QString& tekst, std::vector<char32_t>& weg)
{
    QString uit;
    uit.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size();) {
        qsizetype lengte = 1;
        const char32_t cp = CodePunt(tekst, i, lengte);
        const QString vorm = InCp1252(cp) ? tekst.mid(i, lengte) : BewaarbareVorm(cp);
        uit += vorm;
        if (vorm.isEmpty() && std::find(weg.begin(), weg.end(), cp) == weg.end())
            weg.push_back(cp);
        i += lengte;
    }
    return uit;
}

QString NeemBewaarbaarOver(QWidget* bij, const QString& tekst)
{
    std::vector<char32_t> weg;
    QString uit = NeemBewaarbaarOver(tekst, weg);
    if (bij)
        NoemWeggelaten(bij, weg, {});
    return uit;
}

void NoemNotitie(QWidget* bij, const QString& notitie)
{
    ToonNotitie(bij, notitie, false);
}

void NoemVolVeld(QWidget* bij, int lengte)
{
    ToonNotitie(bij, VolVeldNotitie(lengte), false);
}

void NoemLangeRegel(QWidget* bij, int lengte)
{
    ToonNotitie(bij, QStringLiteral("Een regel bevat ten hoogste %1 tekens.").arg(lengte));
}

QString OpEenRegel(const QString& tekst)
{
    // The line end of a copied last line is no separation: it goes.
    qsizetype eind = tekst.size();
    while (eind > 0 && (tekst.at(eind - 1) == QLatin1Char('\r') || tekst.at(eind - 1) == QLatin1Char('\n')))
        --eind;
    QString uit;
    uit.reserve(eind);
    for (qsizetype i = 0; i < eind; ++i) {
        const QChar c = tekst.at(i);
        if (c == QLatin1Char('\r') && i + 1 < tekst.size() && tekst.at(i + 1) == QLatin1Char('\n'))
            continue;  // CR LF is one line break: its LF gives the space
        // A tab, a line break and every other control character (NUL, VT, FF ...) keep two words apart.
        const bool scheiding = IsStuurteken(c.unicode()) || c == QChar::LineSeparator
                               || c == QChar::ParagraphSeparator;
        uit += scheiding ? QChar(QLatin1Char(' ')) : c;
    }
    return uit;
}

bool IsStuurteken(char32_t teken)
{
    return teken < 0x20 || (teken >= 0x7F && teken <= 0x9F);
}

QString StuurtekensAlsSpatie(const QString& tekst)
{
    QString uit = tekst;
    for (QChar& c : uit) {
        const bool regel = c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
        if (IsStuurteken(c.unicode()) && !regel)
            c = QLatin1Char(' ');
    }
    return uit;
}

void ZetMaxTekens(QWidget* veld, int lengte)
{
    veld->setProperty(kMaxTekens, lengte);
}

int MaxTekens(const QWidget* veld)
{
    const int lengte = veld->property(kMaxTekens).toInt();
    return lengte > 0 ? lengte : kStandaardMaxTekens;
}

void TelRegeleindeDubbel(QWidget* veld)
{
    veld->setProperty(kRegeleindeDubbel, true);
}

bool WeigerTeLangePlak(QWidget* veld, bool uitSelectie)
{
    const QTextDocument* document = veld ? Document(veld) : nullptr;
    if (!document)
        return false;
    const QClipboard::Mode modus = uitSelectie ? QClipboard::Selection : QClipboard::Clipboard;
    const QString tekst = QGuiApplication::clipboard()->text(modus);
    return WeigerTeLang(veld, document, tekst, GeselecteerdeTekst(veld), false);
}

const QString& LaatsteOnbewaarbaarNotitie()
{
    return Laatste();
}

void InstalleerTekenWacht()
{
    static QPointer<TTekenWacht> wacht;
    if (wacht || !qApp)
        return;
    wacht = new TTekenWacht(qApp);
    qApp->installEventFilter(wacht);
}

} // namespace halvorin
