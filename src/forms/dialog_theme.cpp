#include "forms/dialog_theme.h"

#include "forms/basis_form.h"
#include "forms/form_scaling.h"
#include "forms/main_window_services.h"
#include "forms/scheme_colours.h"
#include "forms/theme_applier.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

namespace halvorin {

namespace {

// Qt's own dialogs (file, font, colour, print, page set-up, input, progress) keep the platform's looks, and so
// does any window opened from one of them (a file dialog's question whether to overwrite).
bool IsQtDialoog(const QWidget* venster)
{
    static const char* const kQtDialogen[] = {"QFileDialog",       "QFontDialog",        "QColorDialog",
                                              "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                                              "QInputDialog",      "QProgressDialog",    "QErrorMessage"};
    for (; venster; venster = venster->parentWidget())
        for (const char* klasse : kQtDialogen)
            if (venster->inherits(klasse))
                return true;
    return false;
}

class TDialoogThema final : public QObject {
public:
    TDialoogThema() : QObject(qApp) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() != QEvent::Show || !object->isWidgetType() || !HoofdForm)
            return false;
        // A dialog kept from an earlier use (or made at the start) that was scaled for another character size
        // than the user's present one takes the present one before it shows, with its controls' fonts: the
        // preferences change the size of the windows open then, not of the dialogs hidden for later.
        auto* venster = static_cast<QWidget*>(object);
        if (venster->isWindow() && VolgGrootte(venster, HoofdForm->FontGrootte()))
            HoofdForm->ZetKleurEnFont(venster);
        auto* dialoog = qobject_cast<QDialog*>(object);
        // Every dialog of the program: those of its own classes, the message boxes and the plain ones it builds
        // (a class without a meta-object of its own shows Qt's class name).
        if (!dialoog || !dialoog->isWindow() || dynamic_cast<THlvBasisForm*>(dialoog) || IsQtDialoog(dialoog)
            || dialoog->property(kGethemad).toBool())
            return false;
        dialoog->setProperty(kGethemad, true);
        // A dialog that keeps the program's default font grows with the user's character size, as the house
        // dialogs do; one that took a font of its own (the main window's) has its size already.
        if (!dialoog->testAttribute(Qt::WA_SetFont))
            SchaalDialoog(dialoog, HoofdForm->FontGrootte());
        ZetPaletKleur(dialoog, QPalette::Window, KleurAchtergrond);
        // Its plain texts (a message, a status line) read on that colour.
        ZetPaletKleur(dialoog, QPalette::WindowText, KleurTekst);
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
