/*
 * Applies a macro to each argument by repeated rescanning, since a macro cannot expand itself
 * recursively.
 */
#pragma once
// ZR_PP_FOR_EACH(M, ctx, a, b, ...) expands to M(ctx, a) M(ctx, b) ... for up to 256 items.
#define ZR_PP_PARENS ()
// Four levels of four nested calls give 4 * 4 * 4 * 4 = 256 rescans.
#define ZR_PP_EXPAND(...) ZR_PP_EXPAND4(ZR_PP_EXPAND4(ZR_PP_EXPAND4(ZR_PP_EXPAND4(__VA_ARGS__))))
#define ZR_PP_EXPAND4(...) ZR_PP_EXPAND3(ZR_PP_EXPAND3(ZR_PP_EXPAND3(ZR_PP_EXPAND3(__VA_ARGS__))))
#define ZR_PP_EXPAND3(...) ZR_PP_EXPAND2(ZR_PP_EXPAND2(ZR_PP_EXPAND2(ZR_PP_EXPAND2(__VA_ARGS__))))
#define ZR_PP_EXPAND2(...) ZR_PP_EXPAND1(ZR_PP_EXPAND1(ZR_PP_EXPAND1(ZR_PP_EXPAND1(__VA_ARGS__))))
#define ZR_PP_EXPAND1(...) __VA_ARGS__
#define ZR_PP_FOR_EACH(M, ctx, ...) __VA_OPT__(ZR_PP_EXPAND(ZR_PP_FOR_EACH_STEP(M, ctx, __VA_ARGS__)))
// Keeping the parentheses apart delays the next step until another rescan.
#define ZR_PP_FOR_EACH_STEP(M, ctx, item, ...) \
    M(ctx, item) __VA_OPT__(ZR_PP_FOR_EACH_AGAIN ZR_PP_PARENS(M, ctx, __VA_ARGS__))
#define ZR_PP_FOR_EACH_AGAIN() ZR_PP_FOR_EACH_STEP
