/*
 * Fills the main window's hooks by plain assignment, so running it again is harmless to these
 * hooks, but a later assignment to one of them replaces the tool.
 */
#include "shell/ui/small_tools.h"

#include "shell/ui/bookmark_dialog.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_frame_links.h"
#include "shell/ui/page_tree.h"
#include "shell/ui/savings_calculator.h"
#include "shell/ui/search_dialog.h"

namespace halvorin {

void InstalleerHulpmiddelen()
{
    InstalleerPaginaBoom();
    HoofdFrameKoppelingen().Zoeken = ZoekScherm;
    HoofdFrameKoppelingen().Spaarcalculator = ToonSpaarcalculator;
    TrefwoordIndexBouwer() = VulTrefwoorden;
    BladwijzerDialoogMaker() = MaakBladwijzerDialoog;
}

} // namespace halvorin
