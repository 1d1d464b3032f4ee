/*
 * Decodes a list of texture files ahead of need on one background thread, in list order, and hands
 * each result to the first matching Take. Each picture goes from Waiting through Decoding and
 * Decoded to Taken, or straight from Waiting to Taken when Take claims it first. One mutex guards
 * these states, and decoded_ wakes anyone waiting on them. The object is registered with
 * SetPicturesAhead only once its thread has started.
 */
#include "platform/threads/PicturePrefetch.h"

#include <system_error>

namespace d3d {
namespace {

bool SameOptions(const TextureLoadOptions& a, const TextureLoadOptions& b) {
    return a.ColorKey == b.ColorKey && a.Format == b.Format;
}

}  // namespace

PicturePrefetch::PicturePrefetch(std::vector<PictureRequest> pictures) {
    for (PictureRequest& request : pictures) pictures_.push_back({std::move(request), State::Waiting, std::nullopt});
    try {
        thread_ = std::thread([this] { DecodeAll(); });
    } catch (const std::system_error&) {
        return;  // no thread to be had (a limit on the user's processes, say): the loader decodes them all
    }
    SetPicturesAhead(this);
}

PicturePrefetch::~PicturePrefetch() {
    if (!thread_.joinable()) return;
    SetPicturesAhead(nullptr);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The thread sees this only between pictures, so the join waits for the decode in progress
        // to finish.
        stopping_ = true;
    }
    thread_.join();
}

void PicturePrefetch::DecodeAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (Picture& picture : pictures_) {
        if (stopping_) return;
        // Skips pictures that Take claimed before the thread reached them.
        if (picture.Now != State::Waiting) continue;
        picture.Now = State::Decoding;
        const PictureRequest request = picture.Request;
        // The decode runs unlocked, so Take can claim later pictures meanwhile.
        lock.unlock();
        std::optional<TextureImage> image =
            DecodeTextureFile(request.Path, request.Options, platform::kLargestTextureSide);
        lock.lock();
        picture.Image = std::move(image);
        picture.Now = State::Decoded;
        decoded_.notify_all();
    }
    done_ = true;
    decoded_.notify_all();
}

std::optional<TextureImage> PicturePrefetch::Take(const std::string& path, const TextureLoadOptions& options) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (Picture& picture : pictures_) {
        if (picture.Now == State::Taken || picture.Request.Path != path ||
            !SameOptions(picture.Request.Options, options))
            continue;
        // One not begun is left to the caller, who would otherwise wait for all before it.
        const bool begun = picture.Now != State::Waiting;
        // Only a picture under decode makes the caller wait; for a Waiting one the predicate holds
        // at once, and marking it Taken keeps the thread from decoding it.
        decoded_.wait(lock, [&] { return picture.Now != State::Decoding; });
        picture.Now = State::Taken;
        if (!begun) return std::nullopt;
        return std::move(picture.Image);
    }
    return std::nullopt;
}

bool PicturePrefetch::WaitUntilDecoded(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    // False at once without a thread; otherwise true only if the whole list finished within limit.
    return thread_.joinable() && decoded_.wait_for(lock, limit, [this] { return done_; });
}

}  // namespace d3d
