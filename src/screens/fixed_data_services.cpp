#include "screens/fixed_data_services.h"

namespace halvorin {

namespace {
TVasteGegevensDiensten* gVasteGegevens = nullptr;
} // namespace

void ZetVasteGegevensDiensten(TVasteGegevensDiensten* diensten) { gVasteGegevens = diensten; }

TVasteGegevensDiensten& VasteGegevensDiensten()
{
    static TVasteGegevensDiensten geen;
    return gVasteGegevens ? *gVasteGegevens : geen;
}

} // namespace halvorin
