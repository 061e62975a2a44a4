// The GL driver names that mean a rasteriser on the CPU, against real GPUs'.
#include <gtest/gtest.h>

#include "platform/host/RendererChoice.h"

TEST(RendererChoice, TellsCpuRasterisersFromGpus) {
  struct Case {
    const char* glRenderer;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0-13-amd64)", false},
      {"", false},  // not a GL renderer at all
  };
  for (const Case& c : cases) EXPECT_EQ(eng::IsCpuRasteriser(c.glRenderer), c.cpu) << c.glRenderer;
}
