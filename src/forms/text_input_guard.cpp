#include "forms/text_input_guard.h"

#include "foundation/later_calls.h"
#include "foundation/text_encoding.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QValidator>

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

// Refuses what Windows-1252 cannot hold and hands every other text to the validator the field had before.
class TTekenValidator final : public QValidator {
public:
    TTekenValidator(QLineEdit* veld, QValidator* binnen) : QValidator(veld), veld_(veld), binnen_(binnen) {}

    State validate(QString& invoer, int& pos) const override
    {
        if (WeigerOnbewaarbaar(veld_, invoer))
            return Invalid;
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

QTextDocument* Document(QWidget* veld)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(veld))
        return p->isReadOnly() ? nullptr : p->document();
    if (auto* t = qobject_cast<QTextEdit*>(veld))
        return t->isReadOnly() || t->acceptRichText() ? nullptr : t->document();
    return nullptr;
}

// Removes from the multi-line field what Windows-1252 cannot hold, as part of the edit that brought it (one
// undo takes both back), and tells the user.
void SchoonTekstVeld(QWidget* veld)
{
    QTextDocument* document = Document(veld);
    if (!document)
        return;
    const QString tekst = document->toRawText();
    std::vector<std::pair<qsizetype, qsizetype>> weg;
    char32_t eerste = 0;
    for (qsizetype i = 0; i < tekst.size();) {
        qsizetype lengte = 1;
        const char32_t cp = CodePunt(tekst, i, lengte);
        if (!InCp1252(cp) && cp != QChar::ParagraphSeparator && cp != QChar::LineSeparator
            && cp != QChar::ObjectReplacementCharacter && cp != 0xFDD0 && cp != 0xFDD1) {
            if (eerste == 0)
                eerste = cp;
            weg.emplace_back(i, lengte);
        }
        i += lengte;
    }
    if (weg.empty())
        return;
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    for (auto it = weg.rbegin(); it != weg.rend(); ++it) {
        cursor.setPosition(static_cast<int>(it->first));
        cursor.setPosition(static_cast<int>(it->first + it->second), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    QString t;
    t += QString::fromUcs4(&eerste, 1);
    WeigerOnbewaarbaar(veld, t);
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
        QString nieuw;
        for (int i = positie; i < positie + erbij; ++i)
            nieuw += document->characterAt(i);
        if (OnbewaarbaarTeken(nieuw) == 0)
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
        return false;
    }
};

} // namespace

char32_t OnbewaarbaarTeken(const QString& tekst)
{
    for (qsizetype i = 0; i < tekst.size();) {
        qsizetype lengte = 1;
        const char32_t cp = CodePunt(tekst, i, lengte);
        if (!InCp1252(cp))
            return cp;
        i += lengte;
    }
    return 0;
}

QString OnbewaarbaarNotitie(char32_t teken)
{
    const QString code = QString::number(static_cast<uint>(teken), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("Het teken \"%1\" (U+%2) kan niet worden opgeslagen en is niet overgenomen.")
        .arg(QString::fromUcs4(&teken, 1), code);
}

bool WeigerOnbewaarbaar(QWidget* bij, const QString& tekst)
{
    const char32_t teken = OnbewaarbaarTeken(tekst);
    if (teken == 0)
        return false;
    Laatste() = OnbewaarbaarNotitie(teken);
    QApplication::beep();
    if (bij)
        QToolTip::showText(bij->mapToGlobal(QPoint(0, bij->height())), Laatste(), bij);
    return true;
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
