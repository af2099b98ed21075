#include "forms/dialog_theme.h"

#include "forms/basis_form.h"
#include "forms/form_scaling.h"
#include "forms/main_window_services.h"
#include "forms/scheme_colours.h"
#include "forms/theme_applier.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QEvent>

namespace halvorin {

namespace {

class TDialoogThema final : public QObject {
public:
    TDialoogThema() : QObject(qApp) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() != QEvent::Show || !object->isWidgetType() || !HoofdForm)
            return false;
        auto* dialoog = qobject_cast<QDialog*>(object);
        if (!dialoog || !dialoog->isWindow() || dynamic_cast<THlvBasisForm*>(dialoog)
            || !QByteArray(dialoog->metaObject()->className()).startsWith("halvorin::")
            || dialoog->property(kGethemad).toBool())
            return false;
        dialoog->setProperty(kGethemad, true);
        // A dialog that keeps the program's default font grows with the user's character size, as the house
        // dialogs do; one that took a font of its own (the main window's) has its size already.
        if (!dialoog->testAttribute(Qt::WA_SetFont))
            SchaalDialoog(dialoog, HoofdForm->FontGrootte());
        ZetPaletKleur(dialoog, QPalette::Window, KleurAchtergrond);
        dialoog->setAutoFillBackground(true);
        HoofdForm->ZetKleurEnFont(dialoog);
        return false;
    }

private:
    static constexpr const char* kGethemad = "hlvGethemad";
};

} // namespace

void InstalleerDialoogThema()
{
    static TDialoogThema* thema = nullptr;
    if (!thema && qApp)
        thema = new TDialoogThema;
}

} // namespace halvorin
