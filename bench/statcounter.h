#pragma once
// Counts the calls of the C library's stat family (fstat included) made by
// this program, its libraries and Qt: wrappers that count each call and pass
// it on. Include in one source file of a benchmark only.
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {
inline std::atomic<long long> gStats{0};
template <typename F>
F real(const char* name) {
  static_assert(sizeof(F) == sizeof(void*));
  void* p = ::dlsym(RTLD_NEXT, name);
  F f;
  std::memcpy(&f, &p, sizeof f);
  return f;
}
}  // namespace

extern "C" {
int stat(const char* path, struct stat* st) {
  static auto f = real<int (*)(const char*, struct stat*)>("stat");
  ++gStats;
  return f(path, st);
}
int lstat(const char* path, struct stat* st) {
  static auto f = real<int (*)(const char*, struct stat*)>("lstat");
  ++gStats;
  return f(path, st);
}
int fstatat(int dir, const char* path, struct stat* st, int flags) {
  static auto f = real<int (*)(int, const char*, struct stat*, int)>("fstatat");
  ++gStats;
  return f(dir, path, st, flags);
}
int stat64(const char* path, struct stat64* st) {
  static auto f = real<int (*)(const char*, struct stat64*)>("stat64");
  ++gStats;
  return f(path, st);
}
int lstat64(const char* path, struct stat64* st) {
  static auto f = real<int (*)(const char*, struct stat64*)>("lstat64");
  ++gStats;
  return f(path, st);
}
int fstatat64(int dir, const char* path, struct stat64* st, int flags) {
  static auto f = real<int (*)(int, const char*, struct stat64*, int)>("fstatat64");
  ++gStats;
  return f(dir, path, st, flags);
}
int fstat(int fd, struct stat* st) {
  static auto f = real<int (*)(int, struct stat*)>("fstat");
  ++gStats;
  return f(fd, st);
}
int fstat64(int fd, struct stat64* st) {
  static auto f = real<int (*)(int, struct stat64*)>("fstat64");
  ++gStats;
  return f(fd, st);
}
int statx(int dir, const char* path, int flags, unsigned mask, struct statx* st) {
  static auto f = real<int (*)(int, const char*, int, unsigned, struct statx*)>("statx");
  ++gStats;
  return f(dir, path, flags, mask, st);
}
}

