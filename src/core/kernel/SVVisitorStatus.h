#pragma once

// The answer of a visiting callback: a visit ends at the first stop; every other value goes on.
enum SVVisitorStatus : int { kVisitorContinue = 0, kVisitorStop = 1 };
