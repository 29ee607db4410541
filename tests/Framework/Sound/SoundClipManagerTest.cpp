/*
 * Checks the cache that keeps sound clips by name: where a name's file is looked for, when a load
 * completes, and which clips are let go. Load hands back a shared clip at once, still loading;
 * ManualUpdate completes the loads and then evicts down to the cache size. Owning the shared
 * pointer does not keep a loaded clip in the cache: the count that Refer raises and Release lowers
 * does. The tests step the cache by hand and write short wav files into a folder of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Storage/Assets.h"
#include "Framework/Sound/SoundClipManager.h"
#include "tests/Framework/Sound/SoundTestFolder.h"
#include "tests/Support/LogCapture.h"

using Ostrel::SoundClip;
using Ostrel::SoundClipManager;
using SoundTesting::SoundFolder;

namespace {

// The caches below read folders named by absolute paths, which leave the assets folder unused.
constexpr const char* Elsewhere = "/elsewhere";

// Names in the cache's own ranking, the clip asked for most recently first and the next candidate
// for eviction at the back.
std::vector<std::string> RankedNames(const SoundClipManager& cache) {
    std::vector<std::string> names;
    for (const auto& clip : cache.RankedClips()) names.push_back(clip->Name());
    return names;
}

TEST(SoundClipManagerTest, TheAssetPathIsTheRootPathASlashAndTheNameAndTheFileComesFromThere) {
    // An empty root adds no slash: "shoot" stays "shoot", where "/shoot" would be an absolute
    // path.
    const struct {
        const char* root;
        const char* name;
        const char* path;
    } cases[] = {
        {"Sounds", "shoot", "Sounds/shoot"}, {"", "shoot", "shoot"}, {"Sounds/Se", "ui/click", "Sounds/Se/ui/click"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SoundClipManager("/assets", c.root, 32).AssetPath(c.name), c.path) << "root '" << c.root << "'";
    }

    // The same name in the assets folder and in its sound folder: each cache reads its own.
    SoundFolder assets;
    // The two files differ in length, so the length of the loaded clip tells which of them was
    // read.
    assets.WriteWav("shoot.wav", 0.1f);
    assets.WriteWav("Sounds/shoot.wav", 0.3f);
    SoundClipManager inSounds(assets.Path(), "Sounds", 32);
    SoundClipManager inAssets(assets.Path(), "", 32);
    SoundClipManager absolute(Elsewhere, (assets.Path() / "Sounds").string(), 32);
    for (SoundClipManager* cache : {&inSounds, &inAssets, &absolute}) {
        cache->Load("shoot", false);
        cache->ManualUpdate(SoundTesting::Frame);
    }
    EXPECT_NEAR(inSounds.GetClipLength("shoot"), 0.3f, 1e-3f);
    EXPECT_NEAR(inAssets.GetClipLength("shoot"), 0.1f, 1e-3f);
    EXPECT_NEAR(absolute.GetClipLength("shoot"), 0.3f, 1e-3f) << "an absolute root is used as it is";
}

TEST(SoundClipManagerTest, ALoadCompletesAtTheNextUpdateAndANameIsLoadedOnce) {
    SoundFolder folder;
    folder.WriteWav("one.wav", 1.0f);
    SoundClipManager cache(Elsewhere, folder.Path().string(), 32);

    const std::shared_ptr<SoundClip> clip = cache.Load("one", true);
    EXPECT_TRUE(clip->Loading());
    EXPECT_TRUE(cache.IsLoading("one"));
    EXPECT_EQ(clip->Length(), 0.0f);
    // The same pointer means both callers share one load. The second call's different flag for
    // native audio changes nothing, as the check further down shows.
    EXPECT_EQ(cache.Load("one", false), clip) << "asked for again while loading";
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(clip->ReferenceCount(), 0) << "loading does not hold";
    EXPECT_TRUE(clip->UseNativeAudio()) << "kept from the first Load";

    cache.ManualUpdate(SoundTesting::Frame);
    EXPECT_FALSE(clip->Loading());
    EXPECT_EQ(clip->Exception(), nullptr);
    ASSERT_NE(clip->AudioClip(), nullptr);
    EXPECT_NEAR(clip->Length(), 1.0f, 1e-3f);
    EXPECT_NEAR(cache.GetClipLength("one"), 1.0f, 1e-3f);
    // A name that was never asked for gives a length of zero and counts as not loading, rather
    // than failing.
    EXPECT_EQ(cache.GetClipLength("two"), 0.0f);
    EXPECT_FALSE(cache.IsLoading("two"));

    // A cached name is not read again, even when its file has gone.
    std::filesystem::remove(folder.Path() / "one.wav");
    EXPECT_EQ(cache.Load("one", false), clip);
    cache.ManualUpdate(SoundTesting::Frame);
    EXPECT_NE(clip->AudioClip(), nullptr);
}

TEST(SoundClipManagerTest, AMissingOrUndecodableAssetFailsOnceAndStaysFailed) {
    SoundFolder folder;
    // A sound that exists and could be decoded, so that "../outside" can fail only because its
    // name leaves the sound folder.
    folder.WriteWav("outside.wav", 0.1f);
    std::filesystem::create_directories(folder.Path() / "Sounds" / "folder");
    folder.Write("Sounds/notes.txt", "not a sound");
    folder.Write("Sounds/broken.wav", "RIFF and nothing else");
    SoundClipManager cache(Elsewhere, (folder.Path() / "Sounds").string(), 32);

    // Each failure is the start of the message. "notes.txt" names its file in full, while "broken"
    // finds broken.wav; that message is compared only up to its bracket, which leaves the
    // decoder's detail open.
    const struct {
        const char* name;
        const char* failure;
    } cases[] = {
        {"missing", "can't load asset name=missing"},
        {"folder", "the asset is not AudioClip type=folder"},
        {"notes.txt", "the asset is not AudioClip type=.txt"},
        {"broken", "the asset is not AudioClip type=damaged .wav ("},
        {"../outside", "can't load asset name=../outside"},  // names stay inside the sound folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::LogCapture log;
        const std::shared_ptr<SoundClip> clip = cache.Load(c.name, false);
        cache.ManualUpdate(SoundTesting::Frame);
        ASSERT_NE(clip->Exception(), nullptr);
        // rfind with position 0 can match only at the very start, so 0 means the message begins
        // with the text and npos that it does not.
        EXPECT_EQ(std::string(clip->Exception()->what()).rfind(c.failure, 0), 0u) << clip->Exception()->what();
        EXPECT_EQ(clip->AudioClip(), nullptr);
        EXPECT_FALSE(clip->Loading());
        EXPECT_EQ(log.Count(Engine::LogType::Exception, {c.failure}), 1);

        EXPECT_EQ(cache.Load(c.name, false), clip) << "the failed clip stays cached";
        cache.ManualUpdate(SoundTesting::Frame);
        EXPECT_EQ(log.Entries().size(), 1u) << "and is not tried or logged again";
    }
}

TEST(SoundClipManagerTest, AboveItsSizeTheCacheEvictsTheLeastRecentlyAskedForClipThatNobodyHolds) {
    SoundFolder folder;
    // Writes 33 files, c0 to c32, one more than the cache size.
    for (int i = 0; i <= 32; ++i) folder.WriteWav("c" + std::to_string(i) + ".wav", 0.01f);
    SoundClipManager cache(Elsewhere, folder.Path().string(), 32);
    std::vector<std::shared_ptr<SoundClip>> clips;
    for (int i = 0; i < 32; ++i) clips.push_back(cache.Load("c" + std::to_string(i), false));
    cache.ManualUpdate(SoundTesting::Frame);
    EXPECT_EQ(cache.Count(), 32) << "at its size nothing goes";

    // From the newest, the ranking becomes c32, c0, c31 and so on down to c2 and c1. With 33 clips
    // for a size of 32 one has to go: c1 at the back is held and passed over, so it is c2. Refer
    // does not move a clip in the ranking.
    cache.Load("c0", false);  // asked for again: now the most recent
    clips[1]->Refer();        // held by a channel
    cache.Load("c32", false);
    EXPECT_EQ(cache.Count(), 33) << "eviction waits for the update";
    EXPECT_EQ(RankedNames(cache).front(), "c32");
    EXPECT_EQ(RankedNames(cache)[1], "c0");

    cache.ManualUpdate(SoundTesting::Frame);
    EXPECT_EQ(cache.Count(), 32);
    const std::vector<std::string> names = RankedNames(cache);
    EXPECT_EQ(std::count(names.begin(), names.end(), "c2"), 0) << "c0 was asked for again and c1 is held";
    EXPECT_EQ(names.back(), "c1");
    EXPECT_EQ(clips[2]->AudioClip(), nullptr) << "the evicted clip's sound is let go";
    // The test still owns the evicted clip, so its address cannot be reused and the comparison
    // does show a new object.
    EXPECT_NE(cache.Load("c2", false), clips[2]) << "a name evicted is loaded afresh";
}

TEST(SoundClipManagerTest, HeldAndLoadingClipsStayAndTheCacheGrowsUntilTheyAreLetGo) {
    SoundFolder folder;
    for (const char* name : {"a", "b", "c"}) folder.WriteWav(std::string(name) + ".wav", 0.01f);
    SoundClipManager cache(Elsewhere, folder.Path().string(), 1);
    const auto a = cache.Load("a", false);
    const auto b = cache.Load("b", false);
    a->Refer();
    b->Refer();
    cache.ManualUpdate(SoundTesting::Frame);
    EXPECT_EQ(cache.Count(), 2) << "both are held";

    const auto c = cache.Load("c", false);
    cache.UnloadUnused();
    cache.TryUnload("c");
    EXPECT_EQ(cache.Count(), 3) << "a clip still loading is never unloaded";

    // Three clips now stand against a size of 1. In the next update a goes, b is passed over as
    // held, and c, whose load completes in that same update, goes as well although it is the
    // newest.
    a->Release();
    cache.ManualUpdate(SoundTesting::Frame);
    EXPECT_EQ(RankedNames(cache), std::vector<std::string>{"b"}) << "c loaded and, unheld, went with a";
}

TEST(SoundClipManagerTest, TryUnloadCountsAHolderOutAndUnloadsALoadedClipLeftUnheld) {
    SoundFolder folder;
    folder.WriteWav("one.wav", 1.0f);
    folder.WriteWav("two.wav", 1.0f);
    SoundClipManager cache(Elsewhere, folder.Path().string(), 32);
    const auto one = cache.Load("one", false);
    const auto two = cache.Load("two", false);
    cache.ManualUpdate(SoundTesting::Frame);
    // TryUnload takes one holder off the count and unloads at zero: one goes from 1 to 0 and
    // leaves the cache, two goes from 2 to 1 and stays.
    one->Refer();
    two->Refer();
    two->Refer();

    cache.TryUnload("one");
    EXPECT_EQ(cache.Count(), 1) << "held by one channel: unloaded at once";
    EXPECT_EQ(one->AudioClip(), nullptr);
    EXPECT_FALSE(one->Loading()) << "whoever still holds it sees a clip that will never play, not one loading";
    one->Release();  // the holder letting go later is harmless

    cache.TryUnload("two");
    EXPECT_EQ(cache.Count(), 1) << "still held once";
    cache.TryUnload("nothing");
    cache.UnloadUnused();
    EXPECT_EQ(cache.Count(), 1);

    // Unlike UnloadUnused, this lets go of held clips too; two still has a holder here.
    cache.Dispose();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(two->AudioClip(), nullptr);
}

}  // namespace
