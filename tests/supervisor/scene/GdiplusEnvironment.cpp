// GDI+ for the whole test program, as the tray program's entry starts it.
#include "supervisor/scene/GdiplusSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override { session_ = std::make_unique<GdiplusSession>(); }
    void TearDown() override { session_.reset(); }

private:
    std::unique_ptr<GdiplusSession> session_;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

} // namespace
