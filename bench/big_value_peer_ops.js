#!/usr/bin/env node
// Times break_infinity.js on the two operations the big-number anchor's bench.js does not cover, subtraction
// and division, on pools built exactly like big_value_bench.cpp builds them (and like bench.js builds its
// own): the seeded mulberry32 generator, 65,536 pairs walked cyclically, one untimed warm-up pass, then REPS
// timed passes. Prints one JSON object in the shape of bench.js's child output:
//   {"name":"break_infinity.js","samples":{"sub":[ns/op...],"div":[ns/op...]}}
//
//   node big_value_peer_ops.js --reps=5 --scale=0.2     (break_infinity.js installed next to this file)
'use strict';

const args = Object.fromEntries(process.argv.slice(2).map(a => {
  const m = a.match(/^--([^=]+)(?:=(.*))?$/); return m ? [m[1], m[2] ?? true] : [a, true];
}));
const REPS = +(args.reps || 5);
const SCALE = +(args.scale || 1);
const N_OP = Math.round(10_000_000 * SCALE);
const POOL = 1 << 16, MASK = POOL - 1;

function mulberry32(seed) {
  return function () {
    seed |= 0; seed = (seed + 0x6D2B79F5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const randInt = (rnd, lo, hi) => lo + Math.floor(rnd() * (hi - lo + 1));
function diffGen(lo, hi) {
  return rnd => {
    const e1 = randInt(rnd, lo + 30, hi - 30), d = randInt(rnd, 0, 30);
    return rnd() < 0.5 ? [e1, e1 + d] : [e1, e1 - d];
  };
}
// The pairs of bench.js, each ordered so that the first is not below the second (a balance minus a price it
// covers, a sum divided by a count): the game never subtracts into large negatives or divides into fractions.
function orderedPairs(seed, gen) {
  const rnd = mulberry32(seed);
  const ma = new Float64Array(POOL), ea = new Float64Array(POOL);
  const mb = new Float64Array(POOL), eb = new Float64Array(POOL);
  for (let i = 0; i < POOL; i++) {
    const [e1, e2] = gen(rnd);
    let m1 = 1 + 9 * rnd(), m2 = 1 + 9 * rnd(), x1 = e1, x2 = e2;
    if (x1 < x2 || (x1 === x2 && m1 < m2)) { [m1, m2] = [m2, m1]; [x1, x2] = [x2, x1]; }
    ma[i] = m1; ea[i] = x1; mb[i] = m2; eb[i] = x2;
  }
  return { ma, ea, mb, eb };
}
const SUB = orderedPairs(1, diffGen(0, 300));                                    // the add pool
const DIV = orderedPairs(3, rnd => [randInt(rnd, 0, 140), randInt(rnd, 0, 140)]);  // the mul pool

const D = require('break_infinity.js');
const mk = s => {
  const a = new Array(POOL), b = new Array(POOL);
  for (let i = 0; i < POOL; i++) { a[i] = D.fromMantissaExponent(s.ma[i], s.ea[i]); b[i] = D.fromMantissaExponent(s.mb[i], s.eb[i]); }
  return { a, b };
};
const P = { sub: mk(SUB), div: mk(DIV) };
const loops = {
  sub(n) { const { a, b } = P.sub; let acc = 0; for (let i = 0; i < n; i++) { const j = i & MASK; acc += a[j].sub(b[j]).mantissa; } return acc; },
  div(n) { const { a, b } = P.div; let acc = 0; for (let i = 0; i < n; i++) { const j = i & MASK; acc += a[j].div(b[j]).mantissa; } return acc; },
};

const samples = { sub: [], div: [] };
let sink = 0;
for (const op of Object.keys(loops)) sink += loops[op](Math.max(1, N_OP / 10) | 0);
for (let r = 0; r < REPS; r++) {
  for (const op of Object.keys(loops)) {
    const t0 = process.hrtime.bigint();
    sink += loops[op](N_OP);
    const t1 = process.hrtime.bigint();
    samples[op].push(Number(t1 - t0) / N_OP);
  }
}
process.stdout.write(JSON.stringify({ name: 'break_infinity.js', samples, sink: String(sink) }) + '\n');
