/*
 * Builds the clip library for one controller on one skeleton from JSON. Parse sets up a Reader,
 * which reads in a fixed order: the shared library, reaches, breathing, poses, clips, and last the
 * states still without a clip. Poses and keys are layered: a pose starts from its base or the rest
 * pose, a key from the key before it, and each then overwrites just the fields it names. Faults
 * gather in one list, and a faulty reach, breath or clip is left out while the others stay, so a
 * library can come back alongside errors.
 */
#include "engine/anim/ClipLibraryLoader.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/anim/JsonFields.h"

namespace engine {
namespace {

using namespace jsonfields;

// Holds references, so the skeleton and the name list must outlive it. A name's position in
// reachNames is also its index in SkeletonPose::reach.
struct Ctx {
  const Skeleton& skeleton;
  const std::vector<std::string>& reachNames;
};

// Matching is exact and case-sensitive; an unknown name gives nullopt, so the caller can report it
// with its location.
std::optional<Ease> EaseNamed(const std::string& name) {
  if (name == "linear") return Ease::Linear;
  if (name == "in") return Ease::In;
  if (name == "out") return Ease::Out;
  if (name == "inOut") return Ease::InOut;
  return std::nullopt;
}

// Applies {"joint": [x, y, z]} to rotations (angles) or offsets (metres).
void ApplyJoints(const json& obj, std::string_view key, bool angles, const Ctx& ctx, SkeletonPose& pose,
                 const Where& where) {
  const json* map = ReadObject(obj, key, false, where);
  // With the field absent the pose is left untouched. Otherwise only the joints named are
  // overwritten, and the rest keep what the base pose or previous key gave them.
  if (map == nullptr) return;
  for (auto it = map->begin(); it != map->end(); ++it) {
    const int joint = ctx.skeleton.Find(it.key());
    const Where w = where.Sub(std::string(key) + " '" + it.key() + "'");
    if (joint < 0) {
      w.Fault("no joint of that name in skeleton '" + ctx.skeleton.name() + "'");
      continue;
    }
    glm::vec3 value{0.0f};
    if (!ReadVec3(*it, it.key(), value, where.Sub(std::string(key)))) continue;
    const auto index = static_cast<std::size_t>(joint);
    // Offsets are stored as they come; joint limits apply to rotations alone.
    if (!angles) {
      pose.offsets[index] = value;
      continue;
    }
    const glm::quat rotation = Skeleton::FromEuler(value);
    if (!Skeleton::WithinLimits(rotation, ctx.skeleton.joint(joint).limits, 0.5f)) {
      const JointLimits& l = ctx.skeleton.joint(joint).limits;
      w.Fault("beyond the joint's limits (x " + Seconds(l.min.x) + ".." + Seconds(l.max.x) + ", y " + Seconds(l.min.y) +
              ".." + Seconds(l.max.y) + ", z " + Seconds(l.min.z) + ".." + Seconds(l.max.z) + ")");
      // The joint keeps its inherited rotation rather than one beyond its limits.
      continue;
    }
    pose.rotations[index] = rotation;
  }
}

void ApplyReach(const json& obj, const Ctx& ctx, SkeletonPose& pose, const Where& where) {
  const json* map = ReadObject(obj, "reach", false, where);
  if (map == nullptr) return;
  for (auto it = map->begin(); it != map->end(); ++it) {
    std::size_t index = 0;
    while (index < ctx.reachNames.size() && ctx.reachNames[index] != it.key()) ++index;
    if (index == ctx.reachNames.size()) {
      where.Sub("reach '" + it.key() + "'").Fault("no reach of that name");
      continue;
    }
    // The type is tested first because get<double> throws on a value that is not a number. Both
    // ends are allowed, so 0 and 1 are valid weights.
    if (!it->is_number() || it->get<double>() < 0.0 || it->get<double>() > 1.0) {
      where.Sub("reach").Field(it.key(), "must be a weight from 0 to 1");
      continue;
    }
    // The weight replaces the inherited one and is not multiplied with it: 0.5 over an inherited
    // 0.5 stays 0.5.
    pose.reach[index] = it->get<float>();
  }
}

void ApplyPoseFields(const json& obj, const Ctx& ctx, SkeletonPose& pose, const Where& where) {
  ApplyJoints(obj, "joints", true, ctx, pose, where);
  ApplyJoints(obj, "moves", false, ctx, pose, where);
  ApplyReach(obj, ctx, pose, where);
}

// Sizes the pose to the skeleton and the reach names, which is what lets ApplyJoints and
// ApplyReach write by index without checking bounds again.
SkeletonPose RestPose(const Ctx& ctx) {
  SkeletonPose pose;
  pose.Resize(ctx.skeleton.size(), static_cast<int>(ctx.reachNames.size()));
  for (float& w : pose.reach) w = 1.0f;  // what the figure holds, it holds unless a pose lets go
  return pose;
}

// The named poses, each resolved over its base.
class Poses {
 public:
  // defs may be null when the file has no poses; each name asked for is then reported as missing.
  // ctx is kept by reference and must outlive this object.
  Poses(const json* defs, const Ctx& ctx, const Where& where) : defs_(defs), ctx_(ctx), where_(where) {}

  // Resolves a pose on first request and keeps the result, so poses can be written in any order
  // and a shared base is built once. Returned pointers stay valid as more poses are added, because
  // std::map does not move its elements. Failures are not kept, so asking again repeats the
  // attempt and its message.
  const SkeletonPose* Get(const std::string& name, const Where& askedFrom) {
    if (auto it = resolved_.find(name); it != resolved_.end()) return &it->second;
    if (defs_ == nullptr || !defs_->contains(name)) {
      askedFrom.Fault("no pose named '" + name + "'");
      return nullptr;
    }
    // Catches loops of any length. If A is based on B and B on A, Get(A) marks A, building it
    // marks B, and B's request for A finds the mark, so neither pose resolves.
    if (!resolving_.insert(name).second) {
      askedFrom.Fault("pose '" + name + "' is its own base");
      return nullptr;
    }
    const json& def = (*defs_)[name];
    const Where w = where_.Sub("pose '" + name + "'");
    std::optional<SkeletonPose> pose;
    if (IsObject(def, w)) pose = Build(def, w);
    // Cleared on failure as well, or a later request for this pose would be mistaken for a loop.
    resolving_.erase(name);
    if (!pose) return nullptr;
    return &resolved_.emplace(name, std::move(*pose)).first->second;
  }

 private:
  std::optional<SkeletonPose> Build(const json& def, const Where& w) {
    CheckFields(def, {"base", "joints", "moves", "reach"}, w);
    SkeletonPose pose = RestPose(ctx_);
    std::string base;
    ReadString(def, "base", false, base, w);
    if (!base.empty()) {
      const SkeletonPose* from = Get(base, w);
      // Without its base the pose is given up; building it over the rest pose would yield a
      // different figure.
      if (from == nullptr) return std::nullopt;
      pose = *from;
    }
    // Applied after the base so that the pose's own values win. The base was copied, so its stored
    // version does not change.
    ApplyPoseFields(def, ctx_, pose, w);
    return pose;
  }

  const json* defs_;
  const Ctx& ctx_;
  Where where_;
  std::map<std::string, SkeletonPose> resolved_;
  std::set<std::string> resolving_;
};

// Fills key from one JSON entry and returns whether it added no fault after its field names were
// checked. previous is the last accepted key, or null for the first.
bool ReadKey(const json& k, const ClipKey* previous, const AnimationClip& clip, const Ctx& ctx, Poses& poses,
             ClipKey& key, const Where& w) {
  if (!IsObject(k, w)) return false;
  CheckFields(k, {"t", "pose", "joints", "moves", "reach", "root", "yaw", "ease"}, w);
  const std::size_t before = w.count();
  if (ReadNumber(k, "t", true, key.time, w) && (key.time < 0.0f || key.time > clip.length)) {
    w.Field("t", "must lie within the clip, 0 to its length " + Seconds(clip.length));
  }
  // Times must strictly increase, so two keys at the same moment are a fault, unlike events, which
  // may share a time.
  if (previous != nullptr && key.time <= previous->time) w.Field("t", "keys must be in ascending time");
  // What a key leaves out carries over from the one before: if the first key sets yaw 30 and the
  // second gives no yaw, the second has 30 too. The ease is not carried over; a key without one
  // has ClipKey's default.
  key.pose = previous != nullptr ? previous->pose : RestPose(ctx);
  key.root = previous != nullptr ? previous->root : glm::vec3(0.0f);
  key.yaw = previous != nullptr ? previous->yaw : 0.0f;
  std::string poseName;
  ReadString(k, "pose", false, poseName, w);
  if (!poseName.empty()) {
    // A named pose replaces the whole inherited pose, reach weights included, but not root or yaw.
    // It must come before the key's own joints, moves and reach, which adjust it and would
    // otherwise be overwritten.
    if (const SkeletonPose* named = poses.Get(poseName, w)) key.pose = *named;
  }
  ApplyPoseFields(k, ctx, key.pose, w);
  if (const json* root = Member(k, "root", false, w)) ReadVec3(*root, "root", key.root, w);
  ReadNumber(k, "yaw", false, key.yaw, w);
  std::string ease;
  ReadString(k, "ease", false, ease, w);
  if (!ease.empty()) {
    if (auto e = EaseNamed(ease)) {
      key.ease = *e;
    } else {
      w.Field("ease", "must be \"linear\", \"in\", \"out\" or \"inOut\"");
    }
  }
  return w.count() == before;
}

std::optional<AnimationClip> ReadClip(const json& def, const AnimatorState& state, const Ctx& ctx, Poses& poses,
                                      const Where& w) {
  AnimationClip clip;
  // Name, length and loop flag come from the controller's state and are not accepted as clip
  // fields, so the two cannot disagree. The length must be set before the fade and the keys are
  // read, as both are checked against it.
  clip.name = state.name;
  clip.length = state.length;
  clip.loop = state.loop;
  CheckFields(def, {"fadeIn", "keys"}, w);
  const std::size_t before = w.count();
  if (ReadNumber(def, "fadeIn", false, clip.fadeIn, w) && (clip.fadeIn < 0.0f || clip.fadeIn > clip.length)) {
    w.Field("fadeIn", "must be from 0 to the clip's length");
  }
  const json* keys = ReadArray(def, "keys", true, w);
  if (keys != nullptr && keys->empty()) w.Field("keys", "needs at least one key");
  for (std::size_t i = 0; keys != nullptr && i < keys->size(); ++i) {
    ClipKey key;
    // The pointer to the previous key is good only for this call, since the push_back below may
    // reallocate the vector. A rejected key is skipped, so the next is compared with the last good
    // one.
    if (ReadKey((*keys)[i], clip.keys.empty() ? nullptr : &clip.keys.back(), clip, ctx, poses, key,
                w.Sub("key #" + std::to_string(i + 1)))) {
      clip.keys.push_back(std::move(key));
    }
  }
  // One bad key rejects the whole clip, but only after the remaining keys have been read and their
  // faults reported.
  if (w.count() != before) return std::nullopt;
  return clip;
}

std::optional<Reach> ReadReach(const json& r, const Skeleton& skeleton, std::string& name, const Where& w) {
  if (!IsObject(r, w)) return std::nullopt;
  CheckFields(r, {"name", "chain", "target", "offset", "pole"}, w);
  const std::size_t before = w.count();
  ReadString(r, "name", true, name, w);
  Reach reach;
  // Gives -1 for a value that is not a string or names no joint, and reports it. That fault makes
  // ReadReach return nothing, so a reach with an unknown joint is not handed on.
  const auto joint = [&](const json& v, std::string_view field) {
    const int index = v.is_string() ? skeleton.Find(v.get<std::string>()) : -1;
    if (index < 0) w.Field(field, "must name a joint of skeleton '" + skeleton.name() + "'");
    return index;
  };
  const json* chain = ReadArray(r, "chain", true, w);
  if (chain != nullptr && chain->size() != 3) w.Field("chain", "must name three joints: upper, lower, end");
  // The entries are indexed only once the count is known to be three; any other count has been
  // reported above.
  if (chain != nullptr && chain->size() == 3) {
    reach.upper = joint((*chain)[0], "chain");
    reach.lower = joint((*chain)[1], "chain");
    reach.end = joint((*chain)[2], "chain");
  }
  if (const json* target = Member(r, "target", true, w)) reach.target = joint(*target, "target");
  if (const json* offset = Member(r, "offset", false, w)) ReadVec3(*offset, "offset", reach.offset, w);
  if (const json* pole = Member(r, "pole", false, w)) ReadVec3(*pole, "pole", reach.pole, w);
  if (w.count() != before) return std::nullopt;
  return reach;
}

// Carries the state of one parse: where faults go, the controller, the optional shared library and
// the library being built. It refers to the caller's controller and error list, so it must not
// outlive them.
class Reader {
 public:
  Reader(std::shared_ptr<const Skeleton> skeleton, const AnimatorController& controller, std::string_view source,
         std::vector<std::string>& errors)
      : where_(errors, std::string(source)), controller_(controller) {
    library_.name = controller.name;
    library_.skeleton = std::move(skeleton);
  }

  void Read(const json& root, const ClipLibraryLoader::Lookup& lookup) {
    if (!IsObject(root, where_)) return;
    CheckFields(root, {"clipsOf", "reaches", "breathing", "poses", "clips"}, where_);
    std::string baseName;
    ReadString(root, "clipsOf", false, baseName, where_);
    if (!baseName.empty()) {
      // An empty lookup counts as finding nothing. After this fault reading continues without a
      // shared library.
      base_ = lookup ? lookup(baseName) : nullptr;
      if (base_ == nullptr) where_.Field("clipsOf", "no clips named '" + baseName + "' to share");
    }
    // Reaches must come before poses and clips: their number sets the size of each pose's weight
    // list, and their names are how poses refer to them.
    ReadReaches(root);
    ReadBreathing(root);
    const Ctx ctx{*library_.skeleton, library_.reachNames};
    Poses poses(ReadObject(root, "poses", false, where_), ctx, where_);
    const json* clips = ReadObject(root, "clips", true, where_);
    if (clips != nullptr) ReadClips(*clips, ctx, poses);
    // Runs even when the clips field is missing, so each state is either covered by the shared
    // library or reported.
    FillFromBase();
  }

  ClipLibrary& library() { return library_; }

 private:
  void ReadReaches(const json& root) {
    const json* reaches = ReadArray(root, "reaches", false, where_);
    for (std::size_t i = 0; reaches != nullptr && i < reaches->size(); ++i) {
      std::string name;
      const Where w = where_.Sub(Label((*reaches)[i], "reach", i));
      if (auto reach = ReadReach((*reaches)[i], *library_.skeleton, name, w)) {
        // Both lists grow together, which keeps a reach and its name at the same index. A rejected
        // reach takes no slot, and poses that name it are then reported too.
        library_.reaches.push_back(*reach);
        library_.reachNames.push_back(name);
      }
    }
  }

  void ReadBreathing(const json& root) {
    const json* list = ReadArray(root, "breathing", false, where_);
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
      const json& b = (*list)[i];
      const Where w = where_.Sub("breathing #" + std::to_string(i + 1));
      if (!IsObject(b, w)) continue;
      CheckFields(b, {"joint", "degrees", "period"}, w);
      const std::size_t before = w.count();
      Breath breath;
      std::string joint;
      ReadString(b, "joint", true, joint, w);
      breath.joint = library_.skeleton->Find(joint);
      // An empty name is skipped here, so that a joint that was not read does not bring a second
      // message.
      if (!joint.empty() && breath.joint < 0) w.Field("joint", "no joint of that name");
      if (const json* d = Member(b, "degrees", true, w)) ReadVec3(*d, "degrees", breath.degrees, w);
      if (ReadNumber(b, "period", true, breath.period, w) && breath.period < 0.1f) w.Field("period", "must be at least 0.1 s");
      if (w.count() == before) library_.breathing.push_back(breath);
    }
  }

  void ReadClips(const json& clips, const Ctx& ctx, Poses& poses) {
    // Copies wait until the clips with keys are built, so a copy may stand before its source in
    // the file. They then run in the order met, so a copy of another copy in this file finds it
    // only if that one came earlier.
    std::vector<std::pair<std::string, std::string>> copies;  // state, clip it plays
    for (auto it = clips.begin(); it != clips.end(); ++it) {
      const Where w = where_.Sub("clip '" + it.key() + "'");
      const int state = controller_.FindState(it.key());
      if (state < 0) {
        w.Fault("controller '" + controller_.name + "' has no state of that name");
        continue;
      }
      if (!IsObject(*it, w)) continue;
      if (it->contains("copy")) {
        // A copy takes no other fields; its length and loop flag come from its own state.
        CheckFields(*it, {"copy"}, w);
        std::string from;
        ReadString(*it, "copy", true, from, w);
        if (!from.empty()) copies.emplace_back(it.key(), from);
        continue;
      }
      const AnimatorState& s = controller_.states[static_cast<std::size_t>(state)];
      if (auto clip = ReadClip(*it, s, ctx, poses, w)) {
        library_.clips[it.key()] = std::make_shared<const AnimationClip>(std::move(*clip));
      }
    }
    for (const auto& [state, from] : copies) Copy(state, from);
  }

  void Copy(const std::string& stateName, const std::string& from) {
    const Where w = where_.Sub("clip '" + stateName + "'");
    // This file's clips are searched first, so a local clip hides a shared one of the same name.
    const AnimationClip* source = library_.Find(from);
    if (source == nullptr && base_ != nullptr) source = base_->Find(from);
    if (source == nullptr) {
      w.Field("copy", "no clip named '" + from + "' here or in the shared clips");
      return;
    }
    // The index needs no check, because ReadClips queues only names it has already found in the
    // controller.
    const AnimatorState& s = controller_.states[static_cast<std::size_t>(controller_.FindState(stateName))];
    // The last key has the latest time, so it alone decides: keys ending at 1.2 do not fit a state
    // of length 1, while a last key exactly at 1 does.
    if (!source->keys.empty() && source->keys.back().time > s.length) {
      w.Field("copy", "clip '" + from + "' runs past this state's length " + Seconds(s.length));
      return;
    }
    // A full copy is made because name, length and loop flag change, while the source may be
    // shared by others and is immutable.
    AnimationClip clip = *source;
    clip.name = s.name;
    clip.length = s.length;
    clip.loop = s.loop;
    library_.clips[stateName] = std::make_shared<const AnimationClip>(std::move(clip));
  }

  // States without a clip of their own play the shared library's; a state
  // left with none is a fault.
  void FillFromBase() {
    for (const AnimatorState& s : controller_.states) {
      // A clip rejected earlier counts as missing here, so its state may still get the shared one.
      if (library_.Find(s.name) != nullptr) continue;
      const AnimationClip* shared = base_ != nullptr ? base_->Find(s.name) : nullptr;
      // The shared clip is used as it is, so its length and loop flag must fit the state. Lengths
      // are compared with a small tolerance: 2.0 and 2.00005 match, 2.0 and 2.1 do not.
      if (shared != nullptr && std::abs(shared->length - s.length) < 1e-4f && shared->loop == s.loop) {
        library_.clips[s.name] = base_->clips.find(s.name)->second;
      } else {
        where_.Sub("state '" + s.name + "'").Fault("has no clip; the figure shows its rest pose there");
      }
    }
  }

  Where where_;
  const AnimatorController& controller_;
  std::shared_ptr<const ClipLibrary> base_;
  ClipLibrary library_;
};

}  // namespace

ClipLibraryLoader::Result ClipLibraryLoader::Parse(std::string_view text, std::string_view source,
                                                   std::shared_ptr<const Skeleton> skeleton,
                                                   const AnimatorController& controller, const Lookup& lookup) {
  Result result;
  // Checked first because the Reader dereferences the skeleton. This early return logs its own
  // message and leaves the library unset.
  if (skeleton == nullptr) {
    result.errors.push_back(std::string(source) + ": no skeleton to play the clips on");
    Log::Error("Clips: " + result.errors.back());
    return result;
  }
  Reader reader(std::move(skeleton), controller, source, result.errors);
  try {
    const json root = json::parse(text.begin(), text.end());
    reader.Read(root, lookup);
  } catch (const json::exception& e) {
    // Added to the same list as the field faults, so the loop below logs it with them.
    result.errors.push_back(std::string(source) + ": is not valid JSON: " + e.what());
  }
  for (const auto& e : result.errors) Log::Error("Clips: " + e);
  // The library is handed over even when there are errors, holding whatever was accepted. It is
  // moved out of the reader, which must not be used after this.
  result.library = std::make_shared<const ClipLibrary>(std::move(reader.library()));
  return result;
}

}  // namespace engine
