#include "screens/ui/own_text_lines.h"

#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "forms/text_input_guard.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace halvorin {

namespace {

// A line's length as it is stored: without its tabs.
std::size_t RegelLengte(const std::string& regel)
{
    return regel.size() - static_cast<std::size_t>(std::count(regel.begin(), regel.end(), '\t'));
}

} // namespace

std::vector<std::string> MemoRegels(const QPlainTextEdit& memo)
{
    std::vector<std::string> regels;
    const QString tekst = memo.toPlainText();
    if (tekst.isEmpty())
        return regels;
    for (const QString& regel : tekst.split(QLatin1Char('\n')))
        regels.push_back(VanQString(regel));
    return regels;
}

void ZetMemoRegels(QPlainTextEdit& memo, const std::vector<std::string>& regels)
{
    QStringList lijst;
    for (const auto& regel : regels)
        lijst << NaarQString(regel);
    memo.setPlainText(lijst.join(QLatin1Char('\n')));
}

void TRegelBewaker::Vul(const std::vector<std::string>& regels)
{
    bezig_ = true;
    ZetMemoRegels(memo_, regels);
    bezig_ = false;
    bewaard_ = regels;
    bewaardeLengte_ = static_cast<int>(memo_.toPlainText().size());
}

void TRegelBewaker::ZetTerug()
{
    // The caret goes back to where the refused change began: where it stands now, less what the change added.
    const int plek = memo_.textCursor().position() -
                     (static_cast<int>(memo_.toPlainText().size()) - bewaardeLengte_);
    Vul(std::vector<std::string>(bewaard_));
    QTextCursor cursor = memo_.textCursor();
    cursor.setPosition(std::clamp(plek, 0, bewaardeLengte_));
    memo_.setTextCursor(cursor);
}

void TRegelBewaker::Gewijzigd(int limiet)
{
    if (bezig_)
        return;
    std::vector<std::string> regels = MemoRegels(memo_);
    if (static_cast<int>(regels.size()) > limiet) {
        ZetTerug();
        MessageDialog("U kunt niet meer dan " + std::to_string(limiet) + " regels gebruiken", mtWarning, mbOKAlleen, 0);
        return;
    }
    // A line holds 70 characters (its tabs are not kept): a key or a paste that makes one longer is refused
    // while it is typed, so that nothing is cut off later.
    for (std::size_t i = 0; i < regels.size(); ++i) {
        if (RegelLengte(regels[i]) > kMaxRegelLengte && (i >= bewaard_.size() || regels[i] != bewaard_[i])) {
            ZetTerug();
            NoemLangeRegel(&memo_, static_cast<int>(kMaxRegelLengte));
            return;
        }
    }
    bewaard_ = std::move(regels);
    bewaardeLengte_ = static_cast<int>(memo_.toPlainText().size());
}

void BewaarMemo(const QPlainTextEdit& memo, int aantal, const std::function<std::string&(int)>& regel)
{
    if (!Gewijzigd)
        Gewijzigd = memo.document()->isModified();
    const std::vector<std::string> regels = MemoRegels(memo);
    std::vector<int> ingekort;
    for (int i = 1; i <= aantal; ++i) {
        std::string tekst = i <= static_cast<int>(regels.size()) ? regels[static_cast<std::size_t>(i - 1)] : "";
        tekst.erase(std::remove(tekst.begin(), tekst.end(), '\t'), tekst.end());
        if (tekst.size() > kMaxRegelLengte) {
            tekst.resize(kMaxRegelLengte);
            ingekort.push_back(i);
        }
        regel(i) = tekst;
    }
    // The stored text holds 70 characters a line: the user is told which lines were cut.
    for (int i : ingekort)
        MessageDialog("Regel " + std::to_string(i) + " is langer dan 70 tekens en is ingekort tot 70 tekens.",
                      mtWarning, mbOKAlleen, 0);
}

} // namespace halvorin
