#include <cstdio>

// Placeholder until the windows exist.
int main() {
  std::puts("Vantiro: the window is not built yet.");
  return 0;
}
