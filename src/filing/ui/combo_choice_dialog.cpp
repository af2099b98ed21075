/*
 * Builds a fixed-width dialog whose controls are placed by hand in pixels, with a drop-down as its
 * only input. Row i of the combo shows text i of the id list, and this shared index turns a
 * selected row back into an id. The combo is filled once, at the first preselection or the first
 * show, whichever comes first. Texts added to the list later appear only after another call of
 * VulCombo.
 */
#include "filing/ui/combo_choice_dialog.h"

#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/multi_line_label.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QComboBox>

namespace halvorin {

namespace {

// The form's layout in pixels at the standard font: margin, width, and the places under the explanation.
constexpr int kRand = 12;
constexpr int kBreedte = 420;
constexpr int kToelichtingY = 36;
constexpr int kAfstand = 12;
constexpr int kComboHoogte = 26;
constexpr int kKnopBreedte = 96;
constexpr int kKnopHoogte = 28;

// Splits at CR LF or a bare LF; a lone CR stays in the text. "a\r\n\r\nb" gives "a", "" and "b",
// but a closing line break adds no empty last line: "a\n" gives just "a".
std::vector<std::string> Regels(const std::string& tekst)
{
    std::vector<std::string> regels;
    std::string regel;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') {
            regels.push_back(regel);
            regel.clear();
            ++i;
        } else if (tekst[i] == '\n') {
            regels.push_back(regel);
            regel.clear();
        } else {
            regel += tekst[i];
        }
    }
    if (!regel.empty())
        regels.push_back(regel);
    return regels;
}

} // namespace

TdlgComboKeuze::TdlgComboKeuze(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    idLijst_.SetCaseSensitive(false);
    LTitel = new TNewLabel(this);
    LTitel->SetAutoSize(true);
    LTitel->move(kRand, kRand);
    eeToelichting = new THlvEtiket(this);
    eeToelichting->SetAutoSize(true);
    eeToelichting->move(kRand, kToelichtingY);
    eeToelichting->resize(kBreedte - 2 * kRand, 0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    bbOk = new THlvBitBtn(this);
    bbOk->SetKind(bkOK);
    bbOk->SetCaption("OK");
    bbOk->setDefault(true);
    bbCancel = new THlvBitBtn(this);
    bbCancel->SetKind(bkCancel);
    bbCancel->SetCaption("Annuleren");
    for (THlvBitBtn* knop : {bbOk, bbCancel})
        knop->Loaded();
    QObject::connect(bbOk, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); close(); });
    QObject::connect(bbCancel, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); close(); });

    const int y = kToelichtingY + eeToelichting->height() + kAfstand;
    ComboBox1->setGeometry(kRand, y, kBreedte - 2 * kRand, kComboHoogte);
    const int knopY = y + kComboHoogte + kAfstand;
    // OK starts at 420 - 2 * (96 + 12) = 204 and Cancel at 312, which leaves 12 pixels between
    // them and at the right edge.
    bbOk->setGeometry(kBreedte - 2 * (kKnopBreedte + kRand), knopY, kKnopBreedte, kKnopHoogte);
    bbCancel->setGeometry(kBreedte - kKnopBreedte - kRand, knopY, kKnopBreedte, kKnopHoogte);
    setFixedWidth(kBreedte);
    resize(kBreedte, knopY + kKnopHoogte + kRand);
}

TdlgComboKeuze::~TdlgComboKeuze() = default;

void TdlgComboKeuze::SetTitel(const std::string& tekst)
{
    LTitel->SetCaption(tekst);
}

void TdlgComboKeuze::SetToelichting(const std::string& tekst)
{
    // Read before the lines change: if the label goes from 20 to 50 pixels, the controls below it
    // move down 30.
    const int oud = eeToelichting->height();
    eeToelichting->SetLines(Regels(tekst));
    eeToelichting->Vernieuw();
    const int verschil = eeToelichting->height() - oud;
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(bbOk), static_cast<QWidget*>(bbCancel)})
        w->move(w->x(), w->y() + verschil);
    resize(width(), height() + verschil);
}

void TdlgComboKeuze::VulCombo()
{
    // Clearing also drops the selection. Qt then selects the first row added to an empty combo, so
    // without a preselection the first line counts as chosen.
    ComboBox1->clear();
    for (int i = 0; i < idLijst_.Count(); ++i)
        ComboBox1->addItem(NaarQString(idLijst_.Strings(i)));
    gevuld_ = true;
}

void TdlgComboKeuze::SetGekozenID(std::int32_t id)
{
    if (!gevuld_)
        VulCombo();
    ComboBox1->setCurrentIndex(idLijst_.IndexOfID(id));
}

std::int32_t TdlgComboKeuze::GetGekozenID() const
{
    const int index = ComboBox1->currentIndex();
    return index < 0 ? 0 : idLijst_.GetID(index);
}

void TdlgComboKeuze::showEvent(QShowEvent* gebeurtenis)
{
    // A combo already filled by SetGekozenID is left alone, since filling it again would lose the
    // preselected row.
    if (!gevuld_)
        VulCombo();
    THlvDlgForm::showEvent(gebeurtenis);
}

} // namespace halvorin
