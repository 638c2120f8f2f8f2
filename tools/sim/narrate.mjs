// Turns puzzle-sim's JSON lines into a short, readable account of each snapshot.
import { createInterface } from 'node:readline';

const cell = (v) => ({ 0: 'A', 1: 'B', 2: 'C', 3: 'D', 5: '#', 6: '.' })[v] ?? '?';

function describe(state) {
  const lines = [];
  const head = `t=${state.time.toFixed(2)}s frame ${state.frame}: ${state.sequence}` +
    ` (${state.mode.toLowerCase()}), scenes ${state.scenes.join(' + ')}` +
    (state.loading ? ', loading' : '');
  lines.push(head);
  const score = state.texts.ScoreText;
  if (score !== undefined && score !== '') lines.push(`  score text: ${score.replace(/\n/g, ' | ')}`);
  if (state.sequence === 'RESULT') lines.push(`  result: ${(state.texts.ResultText ?? '').replace(/\n/g, ' ')}`);
  lines.push(`  score ${state.score}/${state.targetScore}` +
    (state.stalemate ? ', stalemate' : '') + (state.scoreReached ? ', target reached' : '') +
    `, effects: ${state.effects.copies} copies, ${state.effects.lines} lines`);
  const tray = state.tray.map((p) => [p.slice(0, 3), p.slice(3, 6), p.slice(6, 9)]);
  for (let row = 0; row < 6; row++) {
    const field = state.field.slice(row * 6, row * 6 + 6).map(cell).join(' ');
    const pieces = row < 3 ? '    ' + tray.map((p) => p[row].map(cell).join('')).join('  ') : '';
    lines.push(`  ${field}${pieces}`);
  }
  if (state.buttons.length) lines.push(`  buttons: ${state.buttons.join(', ')}`);
  return lines.join('\n');
}

const input = createInterface({ input: process.stdin });
for await (const line of input) {
  const value = JSON.parse(line);
  if (Array.isArray(value)) {
    for (const entry of value) console.log(`  log (${entry.level}): ${entry.text.replace(/\n/g, ' | ')}`);
  } else {
    console.log(describe(value));
  }
}
