// A steady frame allocates nothing: the menu left idle, a city level driven and the busy
// traffic level driven, each counted over a few hundred frames once it has settled. The
// counter replaces the global operator new and delete of this test program (and, outside
// the sanitizer build, malloc itself, so the C libraries under the engine count too); it
// counts only on the thread that runs the frames, and only while a count is open.
//
// KB_ALLOC_TRACE=1 prints a backtrace of each counted allocation to standard error
// (addresses; `addr2line -f -C -e BINARY` names them).

#include <gtest/gtest.h>

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "app/GameHost.h"
#include "hud/UI_handlerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CarController.h"
#include "platform/core/Scene.h"
#include "platform/physics/DrivingInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/SettingsStore.h"
#include "state/StaticVAriables.h"

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizer owns malloc in its build; elsewhere glibc lets a program put its own in front.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}
#endif

namespace {

void* RawMalloc(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  return std::malloc(size);
#else
  return __libc_malloc(size);
#endif
}

thread_local bool tCounting = false;
thread_local bool tInHook = false;
thread_local long tCount = 0;
bool gTrace = false;

void Counted() {
  if (!tCounting || tInHook) return;
  ++tCount;
  if (!gTrace) return;
  tInHook = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  std::fprintf(stderr, "allocation %ld:\n", tCount);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  tInHook = false;
}

void* Allocate(std::size_t size) {
  Counted();
  if (void* p = RawMalloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Counted();
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* malloc(std::size_t size) {
  Counted();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Counted();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  Counted();
  return __libc_realloc(p, size);
}
}
#endif

namespace {

constexpr int kSettleFrames = 240;
constexpr int kCountedFrames = 300;

// Allocations made by `frames` engine frames; with `readFrames`, each frame's render frame is
// read too, as a window's renderer would be given it.
long AllocationsOver(kb::Engine& engine, int frames, bool readFrames = false) {
  kb::RenderSystem* render = kb::RenderSystem::Current();
  tCount = 0;
  tCounting = true;
  for (int i = 0; i < frames; ++i) {
    engine.Step();
    if (readFrames && render) render->lastFrame();
  }
  tCounting = false;
  return tCount;
}

class SteadyFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    gTrace = std::getenv("KB_ALLOC_TRACE") != nullptr;
    kb::Log::SetEnabled(false);
    StaticVAriables::ResetToDefaults();
  }
  void TearDown() override {
    host.reset();
    kb::DrivingInput::ReleaseAll();
    StaticVAriables::ResetToDefaults();
    kb::Log::SetEnabled(true);
  }

  void Start(std::vector<std::string> roots, const std::string& scene) {
    kb::app::HostOptions options;
    options.dataRoots = std::move(roots);
    options.offline = true;
    host = std::make_unique<kb::app::GameHost>(options);
    host->settings().SetInt("Tutorial", 1);
    ASSERT_TRUE(host->Boot(scene)) << scene;
  }

  // From a level's instructions into play, then the car driven along with a little throttle.
  void DriveLevel(int level, std::vector<std::string> roots, const std::string& scene) {
    StaticVAriables::_iCurrentLevel = level;
    Start(std::move(roots), scene);
    host->RunFor(1.0);
    UI_handlerScript* hud = UI_handlerScript::Instance.get();
    ASSERT_NE(hud, nullptr);
    hud->OnButtonclick("Close");
    host->RunFor(0.5);
    ASSERT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
    ASSERT_NE(hud->vehicleController, nullptr);
    car = hud->vehicleController->gameObject();
    kb::DrivingInput::Set("test", kb::DriveAxis::Throttle, 0.25f);
  }

  // Counts a driven level's frames; the car must really be on its way meanwhile.
  long DrivenAllocations(bool readFrames = false) {
    for (int i = 0; i < kSettleFrames; ++i) {
      host->engine().Step();
      if (readFrames) kb::RenderSystem::Current()->lastFrame();
    }
    const kb::Vector3 from = car->transform().position();
    const long count = AllocationsOver(host->engine(), kCountedFrames, readFrames);
    EXPECT_GT(kb::Vector3::Distance(from, car->transform().position()), 5.f) << "the car is driven";
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay) << "the drive stays in play";
    return count;
  }

  std::unique_ptr<kb::app::GameHost> host;
  kb::GameObject* car = nullptr;
};

TEST_F(SteadyFrame, TheIdleMenuAllocatesNothing) {
  Start({KB_SOURCE_DATA_DIR}, "");
  for (int i = 0; i < 20 && host->engine().scenes().active().name() != "MenuScene"; ++i) host->RunFor(1.0);
  ASSERT_EQ(host->engine().scenes().active().name(), "MenuScene");
  host->Frames(kSettleFrames);
  EXPECT_EQ(AllocationsOver(host->engine(), kCountedFrames), 0) << "over " << kCountedFrames << " frames";
}

TEST_F(SteadyFrame, TheIdleLevelPageAllocatesNothing) {
  // Its strip reads the pointer, the keys and the wheel every frame and follows the swipe.
  // Drawn every frame too: its strip holds more widgets than the screen shows.
  Start({KB_SOURCE_DATA_DIR}, "LevelSelection");
  for (int i = 0; i < kSettleFrames; ++i) {
    host->engine().Step();
    kb::RenderSystem::Current()->lastFrame();
  }
  EXPECT_EQ(AllocationsOver(host->engine(), kCountedFrames, true), 0) << "over " << kCountedFrames << " frames";
}

TEST_F(SteadyFrame, ACityLevelDrivenAllocatesNothing) {
  DriveLevel(1, {KB_SOURCE_DATA_DIR}, "City1");
  EXPECT_EQ(DrivenAllocations(), 0) << "over " << kCountedFrames << " frames";
}

TEST_F(SteadyFrame, ACityLevelDrivenAllocatesNothingWhenItsRenderFrameIsMadeEveryFrame) {
  DriveLevel(1, {KB_SOURCE_DATA_DIR}, "City1");
  ASSERT_NE(kb::RenderSystem::Current(), nullptr);
  EXPECT_EQ(DrivenAllocations(true), 0) << "over " << kCountedFrames << " frames";
  const kb::RenderFrame& frame = kb::RenderSystem::Current()->lastFrame();
  EXPECT_FALSE(frame.cameras.empty());
  EXPECT_FALSE(frame.meshes.empty());
  EXPECT_FALSE(frame.ui.items.empty()) << "the HUD is drawn";
}

TEST_F(SteadyFrame, TheBusyTrafficLevelDrivenAllocatesNothing) {
  DriveLevel(1, {KB_TEST_FIXTURES_DIR "/levels", KB_SOURCE_DATA_DIR}, "BusyCity");
  EXPECT_EQ(DrivenAllocations(), 0) << "over " << kCountedFrames << " frames";
}

}  // namespace
