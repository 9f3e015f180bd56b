#pragma once
// How many times the heap has been asked for memory (operator new) since
// the program began, for tests of code that must allocate nothing. The
// count is kept only in builds without the address sanitizer, which has
// allocators of its own: `counted` says whether it is.
namespace allocationcount {

bool counted();
long long allocations();

}  // namespace allocationcount
