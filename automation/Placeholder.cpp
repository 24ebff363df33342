// The automation library grows here.
namespace automation {}
