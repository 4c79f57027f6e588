#include <cstdio>

int main(int argc, char** argv) {
  std::puts("wallward");
  return 0;
}
