#include "screens/ui/own_text_lines.h"

#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

namespace halvorin {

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
}

void TRegelBewaker::Gewijzigd(int limiet)
{
    if (bezig_)
        return;
    std::vector<std::string> regels = MemoRegels(memo_);
    if (static_cast<int>(regels.size()) > limiet) {
        Vul(std::vector<std::string>(bewaard_));
        MessageDialog("U kunt niet meer dan " + std::to_string(limiet) + " regels gebruiken", mtWarning, mbOKAlleen, 0);
        return;
    }
    bewaard_ = std::move(regels);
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
        if (tekst.size() > 70) {
            tekst.resize(70);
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
