"""The costumes' ceremonies: short shows of joy, each a few moves with the costume's own held thing."""


def _common(length, prop, face="face_grin"):
    lines = [f"attachment face 0:{face}", "attachment fx 0:none"]
    # Put away a little before the end: what follows a ceremony may replace it before its last key.
    lines.append(f"attachment prop 0:prop {length - 0.1:.2f}:none" if prop else "attachment prop 0:none")
    return lines


def jump_cheer(s):
    return ["translate body 0:0,0 0.15:0,-8 0.4:0,40:bezier=0.2,0.6,0.4,1 0.65:0,0 0.75:0,-6 0.9:0,0",
            "rotate armL 0:0 0.2:-130 0.9:-130 1.2:-10", "rotate armR 0:0 0.2:130 0.9:130 1.2:10",
            "rotate legL 0:0 0.4:-24 0.65:0", "rotate legR 0:0 0.4:24 0.65:0"], 1.2


def swing(s):
    up = s.get("up", 150)
    return [f"rotate armR 0:0 0.2:{up}:bezier=0.3,0,0.5,1 0.4:{up} 0.55:20 0.75:{up} 0.9:20 1.2:0",
            "rotate torso 0:0 0.2:6 0.55:-10 0.75:6 0.9:-10 1.2:0",
            "translate body 0:0,0 0.55:10,0 0.75:0,0 0.9:12,0 1.2:0,0",
            "rotate legL 0:0 0.55:-20 0.75:0 0.9:-20 1.2:0", "rotate armL 0:0 0.3:-40 1.2:-10"], 1.2


def stir(s):
    return ["rotate armR 0:40 0.2:80 0.4:40 0.6:80 0.8:40 1.0:80 1.2:20",
            "translate armR 0:0,0 0.2:4,4 0.4:0,0 0.6:4,4 0.8:0,0 1.0:4,4 1.2:0,0",
            "rotate armL 0:-40 1.2:-40", "rotate head 0:0 0.3:-8 0.6:6 0.9:-8 1.2:0",
            "translate body 0:0,0 0.3:0,4 0.6:0,0 0.9:0,4 1.2:0,0"], 1.2


def twirl(s):
    return ["rotate armR 0:0 0.2:150 0.4:165 0.6:150 0.8:165 1.0:150 1.2:150 1.4:0",
            "rotate armL 0:0 0.3:-60 1.2:-60 1.4:0",
            "rotate body 0:0 0.3:-6 0.6:6 0.9:-6 1.2:0", "translate body 0:0,0 0.6:0,10 1.2:0,0 1.4:0,0"], 1.4


def roar(s):
    return ["translate body 0:0,0 0.2:0,-10 0.4:0,8 0.6:0,0", "rotate torso 0:0 0.2:-10 0.45:14 1.1:14 1.4:0",
            "rotate head 0:0 0.45:16 1.1:16 1.4:0",
            "rotate armL 0:0 0.4:-96 0.6:-80 0.8:-96 1.0:-80 1.4:-10",
            "rotate armR 0:0 0.4:96 0.6:80 0.8:96 1.0:80 1.4:10",
            "scale torso 0:1 0.45:1.06,0.96 1.1:1.06,0.96 1.4:1"], 1.4


def stomp_loop(s):
    return ["rotate legL 0:0 0.25:-30 0.5:0 1.0:0", "rotate legR 0:0 0.5:0 0.75:30 1.0:0",
            "translate body 0:0,0 0.25:0,8 0.5:0,0 0.75:0,8 1.0:0,0",
            "rotate armL 0:-80 0.5:-96 1.0:-80", "rotate armR 0:80 0.5:96 1.0:80",
            "rotate head 0:8 0.5:14 1.0:8"], 1.0


def float_up(s):
    return ["translate body 0:0,0 0.8:0,60:bezier=0.3,0,0.5,1 1.6:0,50",
            "rotate body 0:0 0.8:-8 1.6:-4", "rotate armL 0:0 0.8:-110 1.6:-100",
            "rotate armR 0:0 0.8:110 1.6:100", "rotate legL 0:0 0.8:-16 1.6:-10",
            "rotate legR 0:0 0.8:20 1.6:14"], 1.6


def float_loop(s):
    return ["translate body 0:0,50 1.0:0,64:bezier=0.4,0,0.6,1 2.0:0,50",
            "rotate body 0:-4 1.0:6 2.0:-4", "rotate armL 0:-100 1.0:-120 2.0:-100",
            "rotate armR 0:100 1.0:120 2.0:100", "rotate legL 0:-10 1.0:6 2.0:-10",
            "rotate legR 0:14 1.0:-4 2.0:14"], 2.0


def flex(s):
    return ["rotate armL 0:0 0.2:-150 0.35:-170 0.5:-150 1.2:-150 1.4:0",
            "rotate armR 0:0 0.2:150 0.35:170 0.5:150 0.7:90 0.8:150 0.95:90 1.05:150 1.4:0",
            "translate body 0:0,0 0.1:0,-8 0.2:0,0 0.7:8,0 0.8:0,0 0.95:8,0 1.05:0,0",
            "scale torso 0:1 0.3:1.08,1 1.2:1.08,1 1.4:1", "rotate legR 0:0 0.2:14 1.2:14 1.4:0",
            "rotate legL 0:0 0.2:-14 1.2:-14 1.4:0"], 1.4


def cast(s):
    return ["rotate armR 0:0 0.3:165:bezier=0.3,0,0.5,1 0.5:150 0.7:165 0.9:150 1.1:165 1.4:10",
            "rotate armL 0:0 0.3:-70 1.1:-70 1.4:-10",
            "translate body 0:0,0 0.3:0,12 0.9:0,18 1.4:0,0", "rotate head 0:0 0.3:10 1.1:10 1.4:0",
            "rotate torso 0:0 0.3:-6 1.1:-6 1.4:0"], 1.4


def strum(s):
    return ["rotate armL 0:0 0.2:-70 1.4:-70 1.6:0",
            "rotate armR 0:0 0.2:40 0.3:10 0.4:40 0.5:10 0.6:40 0.7:10 0.8:40 0.9:10 1.0:40 1.1:10 1.4:150 1.6:0",
            "rotate head 0:0 0.25:-14 0.4:8 0.55:-14 0.7:8 0.85:-14 1.0:8 1.4:0",
            "translate body 0:0,0 0.4:0,-6 0.7:0,0 1.0:0,-6 1.2:0,30 1.4:0,0",
            "rotate legL 0:0 1.2:-24 1.4:0"], 1.6


def bow(s):
    return ["rotate torso 0:0 0.3:0 0.6:-28:bezier=0.3,0,0.5,1 1.0:-28 1.3:0",
            "rotate head 0:0 0.6:-10 1.0:-10 1.3:0",
            "rotate armR 0:0 0.3:120 0.6:40 1.0:40 1.3:0", "rotate armL 0:0 0.6:-30 1.0:-30 1.3:0",
            "rotate legL 0:0 0.6:18 1.0:18 1.3:0"], 1.3


def buzz(s):
    return ["translate body 0:0,0 0.15:0,30 0.25:0,26 0.35:0,32 0.45:0,26 0.55:0,32 0.65:0,26 0.75:0,32 1.0:0,0",
            "rotate body 0:0 0.2:8 0.4:-8 0.6:8 0.8:-8 1.0:0",
            "rotate armL 0:0 0.15:-60 0.25:-40 0.35:-60 0.45:-40 0.55:-60 1.0:0",
            "rotate armR 0:0 0.15:60 0.25:40 0.35:60 0.45:40 0.55:60 1.0:0",
            "rotate legL 0:0 0.2:-30 0.8:-30 1.0:0", "rotate legR 0:0 0.2:30 0.8:30 1.0:0"], 1.0


def wave(s):
    up = s.get("up", 140)
    return [f"rotate armR 0:0 0.2:{up} 0.4:{up - 30} 0.6:{up} 0.8:{up - 30} 1.0:{up} 1.3:0",
            "rotate armL 0:0 0.3:-20 1.3:0", "rotate head 0:0 0.3:6 1.0:6 1.3:0",
            "translate body 0:0,0 0.2:0,14 0.4:0,0 0.8:0,0 1.0:0,14 1.3:0,0"], 1.3


def kick(s):
    return ["rotate legR 0:0 0.3:0 0.45:100:bezier=0.3,0,0.5,1 0.7:100 0.9:0",
            "rotate legL 0:0 0.45:-10 0.9:0", "rotate torso 0:0 0.45:-14 0.7:-14 0.9:0",
            "rotate armL 0:0 0.2:-100 0.45:-40 0.9:-100 1.2:0", "rotate armR 0:0 0.2:70 0.45:140 0.9:70 1.2:0",
            "translate body 0:0,0 0.9:0,0 1.0:0,18 1.1:0,0"], 1.2


def tree_pose(s):
    return ["rotate legL 0:0 0.3:-70 1.2:-70 1.5:0", "translate legL 0:0,0 0.3:10,10 1.2:10,10 1.5:0,0",
            "rotate armL 0:0 0.4:-170 1.2:-170 1.5:0", "rotate armR 0:0 0.4:170 1.2:170 1.5:0",
            "rotate body 0:0 0.6:3 0.9:-3 1.2:0", "scale torso 0:1 0.6:1,1.04 1.2:1"], 1.5


def dust(s):
    return ["rotate armR 0:0 0.15:110 0.3:70 0.45:110 0.6:70 0.75:110 0.9:70 1.2:0",
            "rotate armL 0:0 0.3:-30 1.2:0", "rotate body 0:0 0.3:-4 0.6:4 0.9:-4 1.2:0",
            "translate body 0:0,0 0.3:6,0 0.6:-6,0 0.9:6,0 1.2:0,0",
            "rotate head 0:0 0.3:8 0.6:-4 0.9:8 1.2:0"], 1.2


def peek(s):
    return ["rotate torso 0:0 0.4:-16 1.0:-16 1.3:0", "rotate armR 0:0 0.4:80 1.0:80 1.3:0",
            "translate body 0:0,0 0.4:10,0 0.7:16,0 1.0:10,0 1.3:0,0",
            "rotate head 0:0 0.4:-6 0.7:4 1.0:-6 1.3:0", "rotate armL 0:0 0.4:-30 1.3:0"], 1.3


def salute(s):
    return ["rotate armR 0:0 0.25:160 1.1:160 1.4:0", "translate armR 0:0,0 0.25:-4,0 1.1:-4,0 1.4:0,0",
            "translate body 0:0,0 0.15:0,-6 0.3:0,10 0.45:0,0", "rotate armL 0:0 1.4:0",
            "scale torso 0:1 0.3:1,1.04 1.1:1,1.04 1.4:1"], 1.4


def spin(s):
    return ["scale body 0:1 0.2:0.2,1 0.3:-1,1 0.5:-0.2,1 0.6:1,1 0.8:0.2,1 0.9:-1,1 1.1:-0.2,1 1.2:1",
            "rotate armL 0:0 0.2:-160 1.2:-160 1.5:0", "rotate armR 0:0 0.2:160 1.2:160 1.5:0",
            "translate body 0:0,0 0.6:0,20 1.2:0,0", "rotate legR 0:0 0.2:40 1.2:40 1.5:0"], 1.5


def shiver(s):
    return ["translate body 0:0,0 0.1:3,0 0.2:-3,0 0.3:3,0 0.4:-3,0 0.5:3,0 0.6:0,0 0.8:0,24 1.0:0,0",
            "rotate armL 0:0 0.2:-40 0.6:-40 0.8:-140 1.2:0", "rotate armR 0:0 0.2:40 0.6:40 0.8:140 1.2:0",
            "scale torso 0:1 0.6:0.96,1 0.8:1.04,1 1.2:1"], 1.2


MOVES = {"cheer": jump_cheer, "swing": swing, "stir": stir, "twirl": twirl, "roar": roar, "float": float_up,
         "flex": flex, "cast": cast, "strum": strum, "bow": bow, "buzz": buzz, "wave": wave, "kick": kick,
         "tree": tree_pose, "dust": dust, "peek": peek, "salute": salute, "spin": spin, "shiver": shiver}
LOOPS = {"roar": stomp_loop, "float": float_loop}


def ceremony(name, move, prop, settings, loop):
    lines, length = MOVES[move](settings)
    out = [f"animation {name} {length}"] + _common(length if not loop else length, prop and not loop) + lines
    if loop:
        out = [f"animation {name} {length}"] + _common(length, False) + (
            [f"attachment prop 0:prop"] if prop else []) + lines
        more, loop_length = LOOPS[move](settings)
        out += ["", f"animation {name}_loop {loop_length}"] + _common(loop_length, False) + (
            [f"attachment prop 0:prop"] if prop else []) + more
    return out
