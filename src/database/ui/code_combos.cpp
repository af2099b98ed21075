/*
 * Fills combo boxes from the code tables and reads the chosen line back as a code. Rows that are
 * not offered are skipped, so a line's index can differ from its table row; the fill routines
 * therefore take the index from the combo itself, and the read routines search the table for the
 * shown text.
 */
#include "database/ui/code_combos.h"

#include "foundation/accents.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/code_tables.h"

#include <QComboBox>

namespace halvorin {

namespace {

bool NietMeerAangeboden(const std::string& tekst)
{
    return tekst.find("BAPI") != std::string::npos || tekst.find("DigiD") != std::string::npos ||
           tekst.find("Q-biljet") != std::string::npos;
}

const char* const kIngediend = "Ingediend";

} // namespace

void VulVerzendMediumCombo(QComboBox& combo, const std::string& letter, int& positie)
{
    combo.clear();
    positie = -1;
    const auto& media = VerzendMediumTabel();
    for (std::size_t i = 0; i < media.size(); ++i) {
        if (NietMeerAangeboden(media[i].Tekst))
            continue;
        if (i > 0 && !letter.empty() && media[i].Letter == letter[0])
            positie = combo.count();
        combo.addItem(NaarQString(media[i].Tekst));
    }
    if (positie < 0 && letter.empty())
        positie = 0;
    combo.setCurrentIndex(positie);
}

std::string VerzendMediumUitCombo(const QComboBox& combo)
{
    const std::string tekst = VanQString(combo.currentText());
    for (const TVerzendMediumRec& m : VerzendMediumTabel())
        if (m.Letter != '\0' && m.Tekst == tekst)
            return std::string(1, m.Letter);
    return {};
}

void VulTaakCombo(QComboBox& combo, std::int32_t code, int& positie, bool totVerzenden)
{
    combo.clear();
    positie = -1;
    for (const TCodeOmsRec& taak : TaakCodeTabel()) {
        if (totVerzenden && taak.Code >= 601)
            continue;
        if (taak.Code == code)
            positie = combo.count();
        combo.addItem(NaarQString(taak.Oms));
    }
    if (totVerzenden) {
        // With totVerzenden, any other code from 601 up matches no line and positie stays -1.
        if (code == kTaakIngediend)
            positie = combo.count();
        combo.addItem(NaarQString(kIngediend));
    }
    combo.setCurrentIndex(positie);
}

std::int32_t TaakCodeUitCombo(const QComboBox& combo)
{
    const std::string tekst = VanQString(combo.currentText());
    if (GelijkGenormaliseerd(tekst, kIngediend))
        return kTaakIngediend;
    for (const TCodeOmsRec& taak : TaakCodeTabel())
        if (GelijkGenormaliseerd(tekst, taak.Oms))
            return taak.Code;
    return 100;
}

} // namespace halvorin
