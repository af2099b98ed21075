/*
 * Edits one own text of the return, chosen by Language and Row, in a memo under a header with the
 * question's label and a language choice. Assign has to come first: it sets the row, limit and key
 * mode and raises Assigned, without which InitVarList loads nothing. InitVarList copies the stored
 * lines into the memo, bewaker_ guards the typing, and SaveText writes them back on a language
 * switch or on hiding. The starter installed at the end ties this to the pages: fetch the
 * instance, assign, show.
 */
#include "screens/ui/own_text_dialog.h"

#include "forms/house_small_controls.h"
#include "forms/multi_line_label.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/window_messages.h"
#include "foundation/user_interaction.h"
#include "returnmodel/return_data.h"
#include "screens/ui/own_text_lines.h"
#include "screens/ui/return_page_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace halvorin {

namespace {
constexpr int kRegels = 20;

// Strips spaces and tabs at both ends. Past the early return there is at least one other
// character, so the search from the end finds one too.
std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}
} // namespace

TBijlageSpDlg::TBijlageSpDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("BijlageSpDlg"));
    setWindowTitle(QStringLiteral("Bewerken tekst"));
    auto* opzet = new QVBoxLayout(this);
    opzet->setContentsMargins(0, 0, 0, 0);
    opzet->setSpacing(0);
    pHeader = new THlvPanel(this);
    pHeader->SetColor(RGBKleur(240, 240, 240));
    auto* kop = new QVBoxLayout(pHeader);
    kop->setContentsMargins(8, 6, 8, 6);
    auto* taalRij = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Selecteer:"), pHeader);
    rbTaal = new THlvRadioGroup(pHeader);
    rbTaal->SetItems({"Nederlandse tekst", "Engelse tekst"});
    rbTaal->SetArrangement(baHorizontal);
    rbTaal->SetItemIndex(0);
    rbTaal->setMinimumSize(280, 26);
    rbTaal->OnClick = [this] { TaalGewijzigd(); };
    taalRij->addWidget(Label1);
    taalRij->addWidget(rbTaal, 1);
    kop->addLayout(taalRij);
    HlvEtiket1 = new THlvEtiket(pHeader);
    kop->addWidget(HlvEtiket1);
    opzet->addWidget(pHeader);
    HlvMemo1 = new THlvMemo(this);
    HlvMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    opzet->addWidget(HlvMemo1, 1);
    bewaker_ = std::make_unique<TRegelBewaker>(*HlvMemo1);
    connect(HlvMemo1, &QPlainTextEdit::textChanged, this, [this] { MemoGewijzigd(); });
}

TBijlageSpDlg::~TBijlageSpDlg() = default;

// Only prepares the dialog; the memo is filled later by InitVarList. A refused row leaves the
// earlier assignment as it was. Caller is kept as a plain pointer, so the widget has to stay alive
// for as long as the dialog may step from it.
bool TBijlageSpDlg::Assign(QWidget* label, int rij, int maxRegels, QWidget* aanroeper, int toetsModus)
{
    // A row outside the grid would write outside the return's texts.
    if (rij < 1 || rij > kMemoRijen)
        return false;
    Caller = aanroeper;
    // Caps at 20 but lets 0 and negative values through, which Limiet, InitVarList and SaveText
    // read as no limit of their own: 25 becomes 20, 5 stays 5, and 0 stays 0 and works as 20.
    MaxLines = std::min(maxRegels, kRegels);
    KeyMode = toetsModus;
    Language = rbTaal->ItemIndex() == 1 ? 1 : 0;
    Row = rij;
    Assigned = true;
    HlvEtiket1->SetLines({});
    if (label) {
        if (auto* etiket = dynamic_cast<THlvEtiket*>(label))
            HlvEtiket1->SetLines(etiket->Lines());
        else if (auto* tekst = dynamic_cast<QLabel*>(label))
            HlvEtiket1->SetLines({VanQString(tekst->text())});
        // Fitted to its lines, 3 pixels higher.
        const int regels = std::max<int>(1, static_cast<int>(HlvEtiket1->Lines().size()));
        HlvEtiket1->setMinimumHeight(regels * QFontMetrics(HlvEtiket1->font()).lineSpacing() + 3);
        HlvEtiket1->show();
    } else {
        HlvEtiket1->hide();
    }
    return true;
}

void TBijlageSpDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    if (!Assigned || !AangifteAangemaakt())
        return;
    const TAangifteWaarden& a = Aangifte();
    int laatste = 0;
    for (int regel = kRegels; regel >= 1; --regel) {
        if (!Trim(a.Memo(Language, Row, regel)).empty()) {
            laatste = regel;
            break;
        }
    }
    std::vector<std::string> regels;
    for (int regel = 1; regel <= laatste && (MaxLines <= 0 || regel <= MaxLines); ++regel)
        regels.push_back(a.Memo(Language, Row, regel));
    bewaker_->Vul(regels);
    // The caret after the text: the lengths of the non-empty lines plus two for each line end.
    int positie = 0;
    for (const auto& regel : regels)
        if (!regel.empty())
            positie += static_cast<int>(regel.size()) + 2;
    // Our memo ends lines in one character; the same place counted in its own text.
    int plek = 0;
    // For "ab", an empty line and "cd", positie is 4 + 4 = 8. The walk adds 3, 1 and 3 to plek,
    // giving 7, while the memo holds 6 characters; the bound below then puts the caret at 6, the
    // end of the text.
    int geteld = 0;
    for (const auto& regel : regels) {
        if (geteld >= positie)
            break;
        if (!regel.empty()) {
            geteld += static_cast<int>(regel.size()) + 2;
            plek += static_cast<int>(regel.size()) + 1;
        } else {
            plek += 1;
        }
    }
    QTextCursor cursor = HlvMemo1->textCursor();
    cursor.setPosition(std::min(plek, HlvMemo1->document()->characterCount() - 1));
    HlvMemo1->setTextCursor(cursor);
    HlvMemo1->document()->setModified(false);
    KoppelControl(HlvMemo1);
}

void TBijlageSpDlg::SaveText()
{
    if (!AangifteAangemaakt())
        return;
    TAangifteWaarden& a = Aangifte();
    const int aantal = MaxLines > 0 ? std::min(MaxLines, kRegels) : kRegels;
    BewaarMemo(*HlvMemo1, aantal, [&a, this](int i) -> std::string& { return a.Memo(Language, Row, i); });
    TelMemoRegels(a);
}

void TBijlageSpDlg::MemoGewijzigd() { bewaker_->Gewijzigd(Limiet()); }

void TBijlageSpDlg::TaalGewijzigd()
{
    // The order matters: SaveText still writes under the old Language, then Language changes, then
    // InitVarList loads the other text. Switching first would store the Dutch text as the English
    // one. While the dialog is hidden or unassigned, only Language follows the choice.
    const bool actief = Assigned && isVisible();
    if (actief)
        SaveText();
    Language = rbTaal->ItemIndex() == 1 ? 1 : 0;
    if (actief)
        InitVarList();
}

void TBijlageSpDlg::showEvent(QShowEvent* e)
{
    const QFontMetrics maat(font());
    // The header's height depends on the label lines that Assign has set, so the size is worked
    // out anew at each show.
    resize(71 * maat.horizontalAdvance(QLatin1Char('0')) + 4,
           21 * maat.height() + pHeader->sizeHint().height() + 4);
    HelpContextString = "Eigen_bijlage";
    THlvDlgForm::showEvent(e);
}

void TBijlageSpDlg::hideEvent(QHideEvent* e)
{
    if (Assigned) {
        // Cleared before the text is stored, so that a further hide without a new Assign does not
        // store and notify again.
        Assigned = false;
        SaveText();
        if (QWidget* eigenaar = parentWidget()) {
            TVensterBericht verzoek(WM_UPDATEVERZOEK, 0, 0);
            QCoreApplication::sendEvent(eigenaar->window(), &verzoek);
        }
    }
    THlvDlgForm::hideEvent(e);
}

void TBijlageSpDlg::keyReleaseEvent(QKeyEvent* e)
{
    if (KeyMode == 1 && e->key() == Qt::Key_F4 && e->modifiers() == Qt::ShiftModifier) {
        rbTaal->SetItemIndex(rbTaal->ItemIndex() == 1 ? 0 : 1);
        TaalGewijzigd();
        return;
    }
    if (KeyMode == 2 && (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) && Caller) {
        const int richting = e->key() == Qt::Key_PageDown ? 1 : 2;
        // Kept in a local because hide() runs hideEvent, which stores the text and sends the
        // update request; whatever is changed in Caller meanwhile, the step still starts from the
        // button that opened this text.
        QWidget* aanroeper = Caller;
        hide();
        // The page form that holds the button answers with the next or previous text.
        for (QWidget* w = aanroeper->parentWidget(); w; w = w->parentWidget()) {
            if (dynamic_cast<TXqSubForm*>(w)) {
                TVensterBericht stap(WM_KLAAR, richting, reinterpret_cast<qintptr>(aanroeper));
                QCoreApplication::sendEvent(w, &stap);
                break;
            }
        }
        return;
    }
    THlvDlgForm::keyReleaseEvent(e);
}

void InstalleerEigenTekstDialoog(std::function<TBijlageSpDlg*()> instantie, std::function<bool(TBijlageSpDlg*)> toon)
{
    // The starter keeps its own copies of both functions, so it can run long after this call. It
    // answers false when there is no instance, the row is refused or toon fails; toon is not tried
    // before Assign has succeeded.
    ZetEigenTekstStarter([instantie, toon](const TEigenTekstVerzoek& verzoek) {
        TBijlageSpDlg* dialoog = instantie ? instantie() : nullptr;
        if (!dialoog || !dialoog->Assign(verzoek.Label, verzoek.TekstNummer, verzoek.MaxRegels, verzoek.Knop,
                                         verzoek.PaginaModus ? 2 : 0))
            return false;
        return toon && toon(dialoog);
    });
}

} // namespace halvorin
