// The main form's frame: placed while the form is created, with what the form asks of it.

#include "shell/ui/main_form.h"
#include "shell/ui/main_form_actions.h"
#include "shell/ui/main_frame.h"

#include "foundation/ui/screen_routines_ui.h"

#include <QAction>

namespace halvorin {

void InstalleerHoofdFrame()
{
    HoofdFramePlaatser() = [](TXqHoofdForm& hoofd) {
        THlvHoofdFrame* frame = PlaatsHoofdFrame(hoofd);
        const TXqFrameInstellingen& instellingen = hoofd.FrameInstellingen;
        for (const auto& [naam, zichtbaar] : instellingen.ActiesZichtbaar)
            if (QAction* actie = frame->Actie(naam))
                actie->setVisible(zichtbaar);
        if (!instellingen.AlmanakHint.empty())
            frame->Actie("axAlmanak")->setToolTip(NaarQString(instellingen.AlmanakHint));
        frame->InfoTekst = [&hoofd] {
            return hoofd.FrameInstellingen.InfoTekst ? hoofd.FrameInstellingen.InfoTekst() : std::string();
        };
        frame->ZetHandler("kqMaakMigratieBestand", [&hoofd] { hoofd.kqMaakMigratieBestandExecute(); });
        // The local-warnings button runs the form's handler when it has one, else the frame's own.
        frame->ZetHandler("axWarningLocaal", [&hoofd, eigen = frame->Handler("axWarningLocaal")] {
            if (hoofd.FrameInstellingen.LokaleWaarschuwingen)
                hoofd.FrameInstellingen.LokaleWaarschuwingen();
            else if (eigen)
                eigen();
        });
        BindHoofdFormActies(hoofd, *frame);
    };
}

} // namespace halvorin
