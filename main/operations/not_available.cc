#include "main/messages.h"
#include "main/operations.h"
#include "main/screen_numbers.h"

namespace tallyhawk::hcmain {

void ShowNotAvailable(Session& session) {
  ShowTimedScreen(session.toolkit, kScreenUnknownChoice, kMessagePauseMs);
}

}  // namespace tallyhawk::hcmain
