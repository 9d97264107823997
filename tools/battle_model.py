"""A small model of a battle and of a campaign, used by tools/battle_levels.py to design the
hundred battle levels before the bot plays them.

It follows the game's own rules (battle/ClassManageLevel.cpp, BrickController.cpp,
GunControl.cpp, DragSkill.cpp) at 60 frames a second:

- the bricks are placed as the battle manager places them (cells 0..69 in order, each drawing
  its element among those with bricks left, the first and last of them half as likely);
- every TimeUp seconds of level time each column rises one row with a chance of one half; a
  brick in row 9 touches the top bar and the battle is lost;
- the player presses under the column whose brick stands highest, holds for a full charge (the
  gauge is full after 61 frames), releases, and presses again on the next frame; the bullet falls
  from the muzzle (y 4.05) at 8 a second and hurts the first brick of its column: the slot's
  Damage x the charge x the element multiplier - Defence, at least 1;
- main-gun kills score 5 + 5 x the combo, which a main-gun hit that does not kill resets and
  which carries from one battle into the next; a brick a skill removes scores 5;
- the automatic guns patrol along the top at one unit a second, turning at the edges, and shoot
  every 1 to 2 s straight down, a random share (0.01 to 1) of their damage; their kills score
  nothing and leave the combo alone;
- the four skills (every brick of one element, a column, a row, a column and a row) are charged
  7 s after the start; the player drops each on the cell where it clears the most bricks.
  `skills` says how often: "none", "once" (each icon once) or "repeat" (again and again);
- a win pays Gold + the score + round(Time_bonus x LevelTime x the share of time left), and
  levels 21-100 pay level 2's Gold and Time_bonus.

The model is not the game: the bot's campaign runner plays the real one. It is here so that the
curve can be designed, and checked, in half a minute.
"""

import os
import random

COLUMNS, ROWS = 7, 10
TOP_ROW = ROWS - 1
FRAME = 1.0 / 60.0
ELEMENTS = ["Fire", "Water", "Earth", "Wood", "Steel"]  # the placing order of the counts
ROW_Y = [-3.4 + 0.75 * r for r in range(ROWS)]
MUZZLE_Y = 4.05
BULLET_SPEED = 8.0
BULLET_RADIUS = 0.11
BRICK_HALF = 0.35
CHARGE_FRAMES = 62  # press, 61 frames of charge to reach 1, release
SKILL_CHARGE = 7.0
SKILL_GAP = 0.3  # seconds between two skill drops of the bot

# Gun element -> (element it beats x1.5, element it loses to x0.5).
WHEEL = {"Steel": ("Wood", "Fire"), "Wood": ("Earth", "Steel"), "Water": ("Fire", "Earth"),
         "Fire": ("Steel", "Water"), "Earth": ("Water", "Wood")}

TIER_DAMAGE = {1: 100, 2: 140, 3: 190, 4: 250}
HOT_PRICE = {2: 10000, 3: 50000, 4: 100000}
UPGRADE_PRICE = 1000


def multiplier(gun, brick):
    strong, weak = WHEEL[gun]
    return 1.5 if brick == strong else 0.5 if brick == weak else 1.0


def grown(damage, level):
    for _ in range(2, level + 1):
        damage += damage * 0.035
    return damage


def nearest_even(x):
    return int(round(x))  # Python rounds halves to even, as the game does


class Level:
    """One level record: the fields of assets/battle/levels.txt."""

    def __init__(self, number, counts, grid, hp, defence, time_up, level_time, two_star,
                 three_star, reward=None):
        self.number = number
        self.counts = list(counts)  # Fire Water Earth Wood Steel
        self.grid = grid  # grid[row][column], row 0 lowest
        self.hp = hp
        self.defence = defence
        self.time_up = time_up
        self.level_time = level_time
        self.two_star = two_star
        self.three_star = three_star
        self.reward = reward  # (Time_bonus, Gold, Diamond) for levels 1-20

    def bricks(self):
        return sum(map(sum, self.grid))


def place(level, rng):
    """The bricks as the battle manager places them: {cell: element}."""
    counts = list(level.counts)
    out = {}
    for cell in range(COLUMNS * ROWS):
        if level.grid[cell // COLUMNS][cell % COLUMNS] != 1:
            continue
        left = [e for e in range(5) if counts[e] > 0]
        element = "Fire"
        if left:
            pick = nearest_even(rng.uniform(1.0, float(len(left))))
            k = left[pick - 1]
            counts[k] -= 1
            element = ELEMENTS[k]
        out[cell] = element
    return out


AUTO_START_X = [-1.5, 1.5, 2.2]  # where the scene puts automatic guns 1-3
AUTO_MUZZLE_Y = 4.15
COLUMN_X = [-2.3 + 0.75 * c for c in range(COLUMNS)]


class Battle:
    """One battle of the model. `gun` is (element, damage after upgrades) of the main gun;
    `autos` the damages of the Steel automatic guns in use (slots 1, 2, 3)."""

    def __init__(self, level, gun, seed, combo=0, skills="once", autos=()):
        self.level = level
        self.gun_element, self.damage = gun
        # Each automatic gun: [damage, x, step, next shot (s), next patrol step (s)].
        self.autos = [[d, AUTO_START_X[k], 0.2, 0.0, 0.2] for k, d in enumerate(autos[:3])]
        self.rng = random.Random(seed)
        self.skills = skills
        self.combo = combo
        self.score = 0
        # column -> list of [row, element, hp], kept sorted from the top down.
        self.columns = [[] for _ in range(COLUMNS)]
        for cell, element in place(level, self.rng).items():
            self.columns[cell % COLUMNS].append([cell // COLUMNS, element, float(level.hp)])
        for c in self.columns:
            c.sort(key=lambda b: -b[0])
        # The highest row a brick has stood in: 9 is the top bar.
        self.highest = max((c[0][0] for c in self.columns if c), default=0)

    def live(self):
        return sum(len(c) for c in self.columns)

    def highest_column(self):
        best, row = None, -1
        for c, col in enumerate(self.columns):
            if col and col[0][0] > row:
                best, row = c, col[0][0]
        return best

    def rise(self):
        for c in range(COLUMNS):
            if self.rng.random() > 0.5:
                for b in self.columns[c]:
                    b[0] += 1
                if self.columns[c]:
                    self.highest = max(self.highest, self.columns[c][0][0])

    def lost(self):
        return any(col and col[0][0] >= TOP_ROW for col in self.columns)

    def hit(self, column, charge, auto=None):
        """A bullet lands on the first brick of a column: the main gun's at `charge`, or an
        automatic gun's of damage `auto` (a random share of it, no score, no combo)."""
        col = self.columns[column]
        if not col:
            return
        b = col[0]
        if auto is None:
            dam = self.damage * charge * multiplier(self.gun_element, b[1])
        else:
            dam = auto * self.rng.uniform(0.01, 1.0) * multiplier("Steel", b[1])
        if dam - self.level.defence < 1:
            dam = self.level.defence + 1
        b[2] -= dam - self.level.defence
        if b[2] > 0:
            if auto is None:
                self.combo = 0
            return
        col.pop(0)
        if auto is None:
            self.combo += 1
            self.score += 5 + 5 * self.combo

    # --- skills ---
    def cells(self):
        for c, col in enumerate(self.columns):
            for b in col:
                yield c, b

    def skill_choices(self, icon):
        """(bricks cleared, removal function) of the best drop of an icon."""
        bricks = list(self.cells())
        if not bricks:
            return 0, None
        if icon == 1:  # every brick of the element of the drop brick
            by = {}
            for _, b in bricks:
                by[b[1]] = by.get(b[1], 0) + 1
            element = max(by, key=lambda e: by[e])
            return by[element], lambda: self.remove(lambda c, b: b[1] == element)
        rows = {}
        for _, b in bricks:
            rows[b[0]] = rows.get(b[0], 0) + 1
        if icon == 2:
            column = max(range(COLUMNS), key=lambda c: len(self.columns[c]))
            return len(self.columns[column]), lambda: self.remove(lambda c, b: c == column)
        if icon == 3:
            row = max(rows, key=lambda r: rows[r])
            return rows[row], lambda: self.remove(lambda c, b: b[0] == row)
        best, pick = -1, None
        for column in range(COLUMNS):
            for row in range(TOP_ROW):
                n = len(self.columns[column]) + rows.get(row, 0)
                if n > best:
                    best, pick = n, (column, row)
        column, row = pick
        return best, lambda: self.remove(lambda c, b: c == column or b[0] == row)

    def remove(self, match):
        for c in range(COLUMNS):
            keep = []
            for b in self.columns[c]:
                if match(c, b):
                    self.score += 5
                else:
                    keep.append(b)
            self.columns[c] = keep

    def play(self):
        """Plays to the end: (won, seconds, score)."""
        lv = self.level
        t = 0.0
        next_rise = lv.time_up
        frame = 0
        pressed_at = 0
        bullets = []  # [y, column, automatic gun's damage or None]
        next_skill = SKILL_CHARGE
        icons_left = [1, 2, 3, 4]
        while True:
            frame += 1
            t += FRAME
            if t >= lv.level_time:
                return False, t, self.score
            # bullets fall, and hit the first brick of their column
            still = []
            for bl in bullets:
                bl[0] -= BULLET_SPEED * FRAME
                col = self.columns[bl[1]]
                if col and bl[0] - BULLET_RADIUS <= ROW_Y[min(col[0][0], TOP_ROW)] + BRICK_HALF:
                    self.hit(bl[1], 1.0, bl[2])
                elif bl[0] > -3.8:
                    still.append(bl)
            bullets = still
            if self.live() == 0:
                return True, t, self.score
            if t > next_rise:
                next_rise = t + lv.time_up
                self.rise()
                if self.lost():
                    return False, t, self.score
            if self.skills != "none" and t >= next_skill and icons_left:
                icon = icons_left.pop(0)
                n, apply = self.skill_choices(icon)
                if apply:
                    apply()
                if self.skills == "repeat":
                    icons_left.append(icon)
                next_skill = t + SKILL_GAP
                if self.live() == 0:
                    return True, t, self.score
            if frame - pressed_at >= CHARGE_FRAMES:
                target = self.highest_column()
                if target is not None:
                    bullets.append([MUZZLE_Y, target, None])
                pressed_at = frame + 1
            for a in self.autos:
                # A shot every 1 to 2 s, straight down from where the patrol has it.
                if t > a[3]:
                    a[3] = t + self.rng.uniform(1.0, 2.0)
                    column = min(range(COLUMNS), key=lambda c: abs(COLUMN_X[c] - a[1]))
                    bullets.append([AUTO_MUZZLE_Y, column, a[0]])
                if t > a[4]:
                    a[4] = t + 0.2
                    if a[1] >= 2.34 or a[1] <= -2.34:
                        a[2] = -a[2]
                    a[1] += a[2]


def gold_of(level, reward, won_at, score):
    """What a win at `won_at` seconds pays, with the reward (Time_bonus, Gold) it plays under."""
    bonus, gold = reward
    fill = max(0.0, (level.level_time - won_at) / level.level_time)
    return gold + score + nearest_even(bonus * level.level_time * fill)


def unlock_prices(path=None):
    """The gold price of unlocking AUTO 1, 2, 3 (assets/battle/prices.txt; a slot priced in
    diamonds is never bought by the policy: None)."""
    path = path or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets",
                                "battle", "prices.txt")
    prices = [2000, 8000, 20000]
    with open(path) as f:
        for line in f:
            w = line.split(";")[0].split()
            if len(w) == 4 and w[0] == "unlock":
                prices[int(w[1]) - 1] = int(w[2]) if w[3] == "gold" else None
    return prices


UNLOCK_PRICE = unlock_prices()


class Purse:
    """The player's gold and Steel guns between levels (tier -> level), spent as the bot's
    economy policy spends them (tools/battlebot/EconomyPolicy.h): the armed strength is the main
    gun's damage (the strongest gun) and a third of each automatic gun's (the next three); each
    option, a tier not owned for its price or the next level of an owned gun for its whole cost,
    is weighed by the strength it adds per gold; the best is taken when the purse holds its
    price (a level one payment at a time), and a tier it cannot pay yet is saved for."""

    def __init__(self):
        self.gold = 0
        self.guns = {1: 1}
        self.payments = {}  # tier -> payments made toward the next level
        self.unlocked = 0  # automatic slots unlocked, AUTO 1 .. AUTO unlocked

    def damage(self, tier):
        return grown(TIER_DAMAGE[tier], self.guns[tier])

    def strongest(self, guns=None):
        guns = self.guns if guns is None else guns
        return sorted(guns, key=lambda t: (-grown(TIER_DAMAGE[t], guns[t]), -t))

    def best(self):
        return self.strongest()[0]

    def autos(self):
        """Damages of the guns in the automatic slots unlocked: the next strongest."""
        return [self.damage(t) for t in self.strongest()[1:1 + self.unlocked]]

    def strength(self, guns, unlocked=None):
        unlocked = self.unlocked if unlocked is None else unlocked
        order = self.strongest(guns)
        value = grown(TIER_DAMAGE[order[0]], guns[order[0]])
        for t in order[1:1 + unlocked]:
            value += grown(TIER_DAMAGE[t], guns[t]) / 3
        return value

    def pay_upgrade(self, tier):
        """One upgrade payment toward the gun's next level."""
        if self.gold < UPGRADE_PRICE:
            return False
        self.gold -= UPGRADE_PRICE
        level = self.guns[tier]
        made = self.payments.get(tier, 0) + 1
        if level == 1 or made >= level:
            self.guns[tier] = level + 1
            made = 0
        self.payments[tier] = made
        return True

    def step(self):
        """Takes the policy's next purchase; False when there is none now."""
        now = self.strength(self.guns)
        best, value = None, 0.0
        for tier in (1, 2, 3, 4):
            after = dict(self.guns)
            if tier in self.guns:
                after[tier] += 1
                cost = self.guns[tier] * UPGRADE_PRICE
                option = ("pay", tier, UPGRADE_PRICE)
            else:
                after[tier] = 1
                cost = HOT_PRICE[tier]
                option = ("buy", tier, HOT_PRICE[tier])
            v = (self.strength(after) - now) / cost
            if v > value:
                best, value = option, v
        if self.unlocked < 3 and UNLOCK_PRICE[self.unlocked]:
            price = UNLOCK_PRICE[self.unlocked]
            v = (self.strength(self.guns, self.unlocked + 1) - now) / price
            if v > value:
                best, value = ("unlock", self.unlocked + 1, price), v
        if best is None or self.gold < best[2]:
            return False
        kind, tier, price = best
        if kind == "unlock":
            self.gold -= price
            self.unlocked = tier
            return True
        if kind == "pay":
            return self.pay_upgrade(tier)
        self.gold -= price
        self.guns[tier] = 1
        return True

    def spend(self):
        """Spends by the policy; returns the gold spent."""
        before = self.gold
        while self.step():
            pass
        return before - self.gold
