#include "forms/main_window_services.h"

namespace halvorin {

THoofdFormDiensten* HoofdForm = nullptr;

} // namespace halvorin
