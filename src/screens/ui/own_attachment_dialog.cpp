/*
 * Shows the return's VrijeBijlage lines in a memo and writes them back when the dialog is hidden.
 * InitVarList fills the memo through bewaker_ and then sets gevuld_; while the user types,
 * textChanged lets bewaker_ refuse a change that breaks the line limits. hideEvent stores the text
 * first and then sends the owner's window an update request, so that the window finds the new text
 * in the return.
 */
#include "screens/ui/own_attachment_dialog.h"

#include "forms/house_small_controls.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/window_messages.h"
#include "returnmodel/return_data.h"
#include "screens/ui/own_text_lines.h"

#include <QApplication>
#include <QTextCursor>
#include <QVBoxLayout>

namespace halvorin {

TEigenBijlageDlg::TEigenBijlageDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("EigenBijlageDlg"));
    setWindowTitle(QStringLiteral("Eigen bijlage"));
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    Memo = new THlvMemo(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont vast(QStringLiteral("Courier New"));
    vast.setStyleHint(QFont::Monospace);
    Memo->setFont(vast);
    laag->addWidget(Memo);
    bewaker_ = std::make_unique<TRegelBewaker>(*Memo);
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] { bewaker_->Gewijzigd(kMaxRegels); });
}

TEigenBijlageDlg::~TEigenBijlageDlg() = default;

void TEigenBijlageDlg::SetHelpContext() { HelpContextString = "Eigen_bijlage"; }

void TEigenBijlageDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    if (!AangifteAangemaakt())
        return;
    const auto& bijlage = Aangifte().VrijeBijlage;
    int laatste = 0;
    for (int i = kMaxRegels; i >= 1; --i)
        if (!Trim(bijlage[i]).empty()) {
            laatste = i;
            break;
        }
    std::vector<std::string> regels;
    for (int i = 1; i <= laatste; ++i)
        regels.push_back(bijlage[i]);
    bewaker_->Vul(regels);
    QTextCursor cursor = Memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    Memo->setTextCursor(cursor);
    Memo->document()->setModified(false);
    // Without this mark, a hide before the memo was filled would store its empty lines over the
    // attachment.
    gevuld_ = true;
    KoppelControl(Memo);
}

void TEigenBijlageDlg::BewaarTekst()
{
    if (!AangifteAangemaakt())
        return;
    auto& bijlage = Aangifte().VrijeBijlage;
    BewaarMemo(*Memo, kMaxRegels, [&bijlage](int i) -> std::string& { return bijlage[i]; });
}

void TEigenBijlageDlg::showEvent(QShowEvent* gebeurtenis)
{
    const QFontMetrics maat(Memo->font());
    const int rand = 2 * Memo->frameWidth() + 8;
    // Room for one character more than a full line of 70, and for 21 of the 60 lines.
    resize(71 * maat.horizontalAdvance(QLatin1Char('0')) + rand, 21 * maat.height() + rand);
    THlvDlgForm::showEvent(gebeurtenis);
}

void TEigenBijlageDlg::hideEvent(QHideEvent* gebeurtenis)
{
    // A spontaneous hide comes from the window system, for instance on minimising; the text then
    // stays in the memo and is stored at a later hide.
    if (gevuld_ && !gebeurtenis->spontaneous()) {
        gevuld_ = false;
        BewaarTekst();
        if (QWidget* eigenaar = parentWidget()) {
            TVensterBericht verzoek(WM_UPDATEVERZOEK, 0, 0);
            QCoreApplication::sendEvent(eigenaar->window(), &verzoek);
        }
    }
    THlvDlgForm::hideEvent(gebeurtenis);
}

THlvDlgForm* MaakEigenBijlageDlg(QWidget* eigenaar) { return new TEigenBijlageDlg(eigenaar); }

} // namespace halvorin
