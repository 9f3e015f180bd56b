/*
 * Fetches the queued pictures and attaches each decoded image to the listed friend with the same
 * id. DownloadNextPicture sends one request and OnPicture, after handling its answer, calls it
 * again until the index passes the end of the queue. Both compare the run number they were given
 * with pictureRunId_.
 */
#include <algorithm>

#include "engine/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/PictureDecoder.h"
#include "online/FaceBookManager.h"

// One run goes through the queue in order, one download at a time. A new
// run (the chain ran again) replaces the old one, whose answers are then
// ignored.
void FaceBookManager::DownloadPictures() {
  if (lstPlayingFriendsImage.empty()) return;
  pictureNext_ = 0;
  DownloadNextPicture(++pictureRunId_);
}

void FaceBookManager::DownloadNextPicture(int run) {
  if (run != pictureRunId_ || !pictureNext_) return;
  if (*pictureNext_ >= lstPlayingFriendsImage.size()) {
    // Clearing the index is what marks the run as finished for IsDownloadingPictures.
    pictureNext_.reset();
    return;
  }
  // The index moves on before the answer arrives, so a failed picture is not asked for again in
  // this run.
  const ImageUrlDownload& download = lstPlayingFriendsImage[(*pictureNext_)++];
  engine::net::HttpRequest request;
  request.url = download.userUrl;
  // Copied because the reference points into a vector that may reallocate before the answer
  // arrives.
  const std::string uid = download.uid;
  http_->Send(std::move(request), [this, run, uid](const engine::net::HttpResponse& r) { OnPicture(run, uid, r); });
}

void FaceBookManager::OnPicture(int run, const std::string& uid, const engine::net::HttpResponse& response) {
  if (run != pictureRunId_) return;
  if (!response.ok()) {
    engine::Log::Info("Social login: no picture for " + uid + " (" +
                      (response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error) + ")");
  } else {
    std::string why;
    std::shared_ptr<const engine::TextureImage> picture = engine::PictureDecoder::Decode(response.body, why);
    auto entry = std::find_if(lstPlayingFriendsData.begin(), lstPlayingFriendsData.end(),
                              [&](const PlayingFriendsData& f) { return f.id == uid; });
    if (picture == nullptr) {
      engine::Log::Error("Social login: the picture of " + uid + " is left out: " + why);
    } else if (entry != lstPlayingFriendsData.end()) {
      // The picture and its flag are set before the event, so a listener can call PictureOf at
      // once.
      entry->sprite = std::move(picture);
      entry->isImageDownloaded = true;
      OnImageDownloadCompleted.Invoke(uid);
    }
  }
  DownloadNextPicture(run);
}

std::shared_ptr<const engine::TextureImage> FaceBookManager::PictureOf(const std::string& uid) const {
  for (const PlayingFriendsData& f : lstPlayingFriendsData) {
    if (f.id == uid && f.isImageDownloaded) return f.sprite;
  }
  return nullptr;
}
