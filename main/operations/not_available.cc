/*
 * Shows the unknown-choice screen for the usual message pause, then returns.
 */
#include "operations.h"
#include "ui/messages.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {

void ShowNotAvailable(Session& session) {
  ui::ShowTimedScreen(session.toolkit, ui::kScreenUnknownChoice, ui::kMessagePauseMs);
}

}  // namespace tallyhawk::hcmain
