#include "shell/ui/second_start.h"

#include "foundation/ui/qt_user_interaction.h"

#include <QMessageBox>

#include <memory>

namespace halvorin {

void MeldTweedeStart()
{
    // This start installed nothing of the program: the box is the house message box, made here.
    const std::unique_ptr<QMessageBox> venster = MaakBerichtVenster(kAlGestartMelding, mtInformation, mbOKAlleen);
    venster->exec();
}

} // namespace halvorin
