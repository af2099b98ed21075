// The main window's colour scheme and fonts: switching the scheme, applying it to the main window and its
// page forms, the font dialog, and the system's colour change.

#include "forms/action_bars.h"
#include "forms/colour_schemes.h"
#include "forms/house_fonts.h"
#include "forms/main_window.h"
#include "forms/page_forms.h"
#include "forms/scheme_colours.h"
#include "forms/theme_applier.h"
#include "foundation/layered_settings.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>

namespace halvorin {

namespace {

void ZetVensterKleur(QWidget* venster)
{
    ZetPaletKleur(venster, QPalette::Window, KleurAchtergrond);
    venster->setAutoFillBackground(true);
}

} // namespace

void THlvHoofdForm::ZetKleurSchema(char letter)
{
    if (letter == kleurSchema_)
        return;
    // Only the outermost lock and unlock act, so a switch inside another locked action repaints once.
    LockVensterUpdate(this);
    try {
        kleurSchema_ = letter;
        if (letter != 'R')
            gebruikersSchema_ = letter;
        PasKleurSchemaToe();
        ZetVensterKleur(this);
        for (THlvSubForm* sub : subForms_)
            ZetVensterKleur(sub);
        if (OnKleurSchema)
            OnKleurSchema();
        if (OnKleurSchemaExtra)
            OnKleurSchemaExtra();
        if (auto* balk = dynamic_cast<THlvActionToolBar*>(actionToolBar_)) {
            balk->SetGradient(true);
            balk->SetColorHigh(NaarQColor(KleurTabHoog));
            balk->SetColorLow(NaarQColor(KleurTabLaag));
            balk->update();
        }
    } catch (...) {
        UnlockVensterUpdate(this);
        throw;
    }
    UnlockVensterUpdate(this);
    if (huidigeSubForm_)
        huidigeSubForm_->update();
}

void THlvHoofdForm::PasKleurSchemaToe()
{
    TSchemaKleuren kleuren = HuidigeSchemaKleuren();
    if (!SchemaKleuren(kleurSchema_, HeeftMeerDan256Kleuren(), KleurVergrendelstatus(), kleuren))
        return;
    ZetSchemaKleuren(kleuren);
    ZetFont(font());
}

int THlvHoofdForm::KleurVergrendelstatus()
{
    return 0;
}

QColor THlvHoofdForm::AchtergrondKleur()
{
    return NaarQColor(KleurAchtergrond);
}

QColor THlvHoofdForm::Kleur()
{
    return palette().color(QPalette::Window);
}

void THlvHoofdForm::ZetKleurEnFont(QWidget* form)
{
    halvorin::ZetKleurEnFont(form, fontGrootte_, FontNaam(font()));
}

void THlvHoofdForm::ZetFont(const QFont& font)
{
    setFont(font);
    const std::string naam = FontNaam(font);
    halvorin::ZetKleurEnFont(this, fontGrootte_, naam);
    for (THlvSubForm* sub : subForms_)
        halvorin::ZetKleurEnFont(sub, fontGrootte_, naam);
    for (THlvSubForm* sub : subForms_)
        sub->HerschikPagina();
}

void THlvHoofdForm::KiesLettertype()
{
    QFontDialog dialoog(this);
    dialoog.setOption(QFontDialog::DontUseNativeDialog);
    dialoog.setWindowTitle(QStringLiteral("Lettertype"));
    dialoog.setCurrentFont(HuisFont(FontNaam(font()), fontGrootte_));
    // Only the faces of the Western character set: the dialog's writing-system choice set to Latin.
    const QString latijn = QFontDatabase::writingSystemName(QFontDatabase::Latin);
    for (QComboBox* keuze : dialoog.findChildren<QComboBox*>()) {
        const int index = keuze->findText(latijn);
        if (index >= 0)
            keuze->setCurrentIndex(index);
    }
    if (dialoog.exec() != QDialog::Accepted)
        return;
    // Only the face counts: the size stays the current size and the style plain.
    const std::string naam = VanQString(dialoog.selectedFont().family());
    ZetFont(HuisFont(naam, fontGrootte_));
    Inibestand().WriteString(Inibestand().pc_Sectie, "Font", naam);
}

void THlvHoofdForm::changeEvent(QEvent* gebeurtenis)
{
    THlvForm::changeEvent(gebeurtenis);
    if (gebeurtenis->type() != QEvent::ApplicationPaletteChange)
        return;
    update();
    for (THlvSubForm* sub : subForms_)
        sub->update();
}

} // namespace halvorin
