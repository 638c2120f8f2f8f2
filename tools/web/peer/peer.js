// The page our web build is measured beside: a PixiJS page drawing the same 6 x 6 board and
// tray, a piece carried over the field and a cell changing now and then, with the same
// frame-work measure (milliseconds inside the frame function, the last 600 frames) and a
// "first-frame" mark. Bundled by build.mjs; never shipped.
import { Application, Container, Graphics, Sprite, Text } from "pixi.js";

const COLOURS = [0xe8553f, 0x3f8fe8, 0x49c25a, 0xf2c230];
const CELL = 54;
const TRAY_CELL = 29;
const KEPT = 600;

const work = new Float32Array(KEPT);
let frames = 0;
window.peer = Object.freeze({
  frameWork: () => {
    const kept = Math.min(frames, KEPT);
    const out = [];
    for (let i = frames - kept; i < frames; ++i) out.push(work[i % KEPT]);
    return out;
  },
});

function cellPicture(app, colour, glyph) {
  const g = new Graphics();
  g.roundRect(0, 0, 64, 64, 10).fill(colour).stroke({ width: 3, color: 0xffffff, alpha: 0.5 });
  const c = 32;
  if (glyph === 0) g.circle(c, c, 14).fill(0xffffff);
  if (glyph === 1) g.poly([c, c - 16, c + 15, c + 12, c - 15, c + 12]).fill(0xffffff);
  if (glyph === 2) g.rect(c - 12, c - 12, 24, 24).fill(0xffffff);
  if (glyph === 3) g.poly([c, c - 16, c + 16, c, c, c + 16, c - 16, c]).fill(0xffffff);
  return app.renderer.generateTexture(g);
}

async function start() {
  const app = new Application();
  await app.init({ resizeTo: window, resolution: window.devicePixelRatio || 1, autoDensity: true,
    autoStart: false, background: 0x1b2440, preference: "webgl", antialias: false });
  document.body.appendChild(app.canvas);
  const pictures = COLOURS.map((colour, i) => cellPicture(app, colour, i));
  const blankGraphics = new Graphics().roundRect(0, 0, 64, 64, 10).fill({ color: 0xffffff, alpha: 0.12 });
  const blank = app.renderer.generateTexture(blankGraphics);

  const width = window.innerWidth;
  const board = new Container();
  board.x = (width - CELL * 6) / 2;
  board.y = 150;
  app.stage.addChild(board);
  const frame = new Graphics().roundRect(-8, -8, CELL * 6 + 16, CELL * 6 + 16, 14)
    .fill({ color: 0x000000, alpha: 0.35 });
  board.addChild(frame);
  const cells = [];
  for (let i = 0; i < 36; ++i) {
    const s = new Sprite(Math.random() < 0.4 ? pictures[i % 4] : blank);
    s.width = s.height = CELL - 2;
    s.x = (i % 6) * CELL;
    s.y = Math.floor(i / 6) * CELL;
    board.addChild(s);
    cells.push(s);
  }

  const tray = [];
  for (let p = 0; p < 3; ++p) {
    const piece = new Container();
    piece.x = width / 6 * (2 * p + 1) - TRAY_CELL * 1.5;
    piece.y = board.y + CELL * 6 + 60;
    for (let k = 0; k < 3; ++k) {
      const s = new Sprite(pictures[(p + k) % 4]);
      s.width = s.height = TRAY_CELL - 2;
      s.x = k * TRAY_CELL;
      piece.addChild(s);
    }
    app.stage.addChild(piece);
    tray.push(piece);
  }
  const score = new Text({ text: "lv1\n0/30", style: { fill: 0xffffff, fontSize: 28, align: "center" } });
  score.anchor.set(0.5, 0);
  score.x = width / 2;
  score.y = 40;
  app.stage.addChild(score);

  // The carried copy: the first tray piece at the field's cell size, moving over the field.
  const carried = new Container();
  for (let k = 0; k < 3; ++k) {
    const s = new Sprite(pictures[k % 4]);
    s.width = s.height = CELL - 2;
    s.x = k * CELL;
    carried.addChild(s);
  }
  app.stage.addChild(carried);

  let points = 0;
  const step = (now) => {
    const begin = performance.now();
    const t = now / 1000;
    carried.x = board.x + CELL * 1.5 + Math.sin(t * 1.3) * CELL * 1.5;
    carried.y = board.y + CELL * 2.5 + Math.sin(t * 0.9) * CELL * 2.5;
    if (frames % 40 === 0) {
      const cell = cells[(frames / 40 * 7) % 36];
      cell.texture = cell.texture === blank ? pictures[frames % 4] : blank;
      points += 3;
      score.text = `lv1\n${points}/30`;
    }
    app.renderer.render(app.stage);
    work[frames % KEPT] = performance.now() - begin;
    if (frames === 0) performance.mark("first-frame");
    ++frames;
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
}

start();
