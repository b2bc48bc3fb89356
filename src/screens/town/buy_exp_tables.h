#pragma once

// Entries of the experience packs' tables by pack (0 to 2) and hero level (1 to 70); 0 outside.
namespace buy_exp {

// The experience a pack gives at the level.
int addExp(int pack, int level);
// The number its description shows.
int monNum(int pack, int level);

}  // namespace buy_exp
