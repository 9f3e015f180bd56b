#pragma once
// The records of the social login: a player or friend who plays, with the
// picture once downloaded, and a picture still to download.
#include <memory>
#include <string>

#include "engine/render/TextureImage.h"

struct PlayingFriendsData {
  std::string id;
  std::string name;
  std::string url;  // the picture's address
  std::shared_ptr<const engine::TextureImage> sprite;  // null until downloaded
  bool isImageDownloaded = false;

  PlayingFriendsData(std::string id_, std::string name_, std::string url_)
      : id(std::move(id_)), name(std::move(name_)), url(std::move(url_)) {}
};

struct ImageUrlDownload {
  std::string uid;
  std::string userUrl;

  ImageUrlDownload(std::string uid_, std::string userUrl_) : uid(std::move(uid_)), userUrl(std::move(userUrl_)) {}
};
