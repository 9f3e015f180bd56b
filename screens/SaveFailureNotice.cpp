/*
 * Polls two failure signs every frame and shows a popup for each; the wrong-key message is never
 * rearmed, so it comes once per component.
 */
#include "screens/SaveFailureNotice.h"

#include "core/DataFileStore.h"
#include "engine/Engine.h"
#include "engine/SaveWriter.h"
#include "screens/StackManager.h"

void SaveFailureNotice::Update() {
  if (!toldKey_ && DataFileStore::KeyIsWrong()) {
    toldKey_ = true;
    StackManager::Instance()->ShowMessage(kTitle, kWrongKey);
  }
  const bool failing = engine::saveWriter().failing();  // an atomic read: cheap every frame
  if (failing && !toldFailing_) StackManager::Instance()->ShowMessage(kTitle, kCannotWrite);
  // Keeping the last state limits the message to the change from working to failing.
  toldFailing_ = failing;
}
